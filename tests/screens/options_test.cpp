// The options screen: the rules between the switches, the two warnings, the hide key, the sizing and the exits.
#include <gtest/gtest.h>

#include "screens/ball_page.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Clicks the rows of the options page and checks the global options, the page state and the text
// that result. The switch tests set the options directly, open the page and click, comparing the
// picture, freeze and zone switches together, so a change that one switch forces on another is
// seen as well. A warning is recognised by its text and by the clock, which must have moved on by
// 3000 or more. The remaining tests follow state that outlasts a click, such as the window's
// place, the hide key and the prompt laid over the page.
class OptionsScreenTest : public StartedMenuTest {
protected:
    // BACK.BMP read, or looked for and missing.
    static void havePicture(bool present) {
        // The old bitmap is freed before its handle is overwritten, since nothing could delete it
        // afterwards.
        if (bitmaps.backPicture) platform::deleteBitmap(bitmaps.backPicture);
        const char* file = SWISHBOX_SOURCE_DIR "/resources/game/BACK.BMP";
        bitmaps.backPicture = present ? platform::loadImageFile(file) : nullptr;
        bitmaps.backPictureRead = 1;
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_EQ(bitmaps.backPicture != nullptr, present);
    }
};

struct Switches {
    int picture, freeze, zone;
    // The defaulted comparison lets one EXPECT_EQ check all three switches, including those that
    // were not clicked.
    bool operator==(const Switches&) const = default;
};

TEST_F(OptionsScreenTest, ShotZoneNeedsABackdropAndAMissingPictureStaysOff) {
    struct Click {
        const char* what;
        Switches before;
        bool pictureFile;
        int y;
        Switches after;
        const char* warning;   // first line of the warning shown, or null
    };
    // The clicks at y 87, 117 and 147 hit picture, freeze and zone. Losing the last backdrop takes
    // the zone with it: {1, 0, 1} with the picture clicked off becomes {0, 0, 0}, while {1, 1, 1}
    // keeps its zone because freeze remains.
    const Click clicks[] = {
        {"picture off without freeze", {1, 0, 1}, true, 87, {0, 0, 0}, nullptr},
        {"picture off with freeze", {1, 1, 1}, true, 87, {0, 1, 1}, nullptr},
        {"picture on", {0, 0, 0}, true, 87, {1, 0, 0}, nullptr},
        {"picture on without BACK.BMP", {0, 0, 0}, false, 87, {0, 0, 0}, "Can't find Picture File!!"},
        {"freeze off without picture", {0, 1, 1}, true, 117, {0, 0, 0}, nullptr},
        {"freeze off with picture", {1, 1, 1}, true, 117, {1, 0, 1}, nullptr},
        {"freeze on", {0, 0, 0}, false, 117, {0, 1, 0}, nullptr},
        {"zone off", {1, 0, 1}, true, 147, {1, 0, 0}, nullptr},
        {"zone on over the picture", {1, 0, 0}, true, 147, {1, 0, 1}, nullptr},
        {"zone on over the frozen desktop", {0, 1, 0}, false, 147, {0, 1, 1}, nullptr},
        {"zone on without a backdrop", {0, 0, 0}, true, 147, {0, 0, 0}, "Need a Frozen or Pictured"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        havePicture(c.pictureFile);
        options.backgroundPicture = c.before.picture;
        options.freezeBackground = c.before.freeze;
        options.showShotZone = c.before.zone;
        openScreen(MenuPage::Options);
        // Marked after the page is open, so a warning found below was drawn by the click.
        mark();
        const std::uint32_t start = now();
        click(200, c.y);
        EXPECT_EQ((Switches{options.backgroundPicture, options.freezeBackground, options.showShotZone}), c.after);
        // The comparison works both ways: a click that shows no warning must also take less than 3
        // seconds.
        EXPECT_EQ(now() - start >= 3000, c.warning != nullptr) << "the warning stays up for 3 seconds";
        // The null test comes first, so no text is looked up for rows without a warning.
        EXPECT_TRUE(c.warning == nullptr || drewText(c.warning));
        EXPECT_EQ(menu.page, MenuPage::Options) << "the page stays up";
    }
}

// A Wayland session's X server holds no pixels of the other programs' windows: there is nothing to freeze.
class OptionsWithoutScreenCopiesTest : public OptionsScreenTest {
protected:
    // A fixture's constructor runs before SetUp and the test body, so the setting is in place when
    // either begins.
    OptionsWithoutScreenCopiesTest() { desktop.screenCopies = false; }
};

TEST_F(OptionsWithoutScreenCopiesTest, FreezeStaysOffAndSaysWhyWhileTurningItOffStillWorks) {
    havePicture(true);
    options.backgroundPicture = 0;
    options.freezeBackground = 0;
    options.showShotZone = 0;
    openScreen(MenuPage::Options);
    mark();
    const std::uint32_t start = now();
    click(200, 117);
    EXPECT_EQ(options.freezeBackground, 0);
    EXPECT_GE(now() - start, 3000u) << "the warning stays up for 3 seconds";
    EXPECT_TRUE(drewText("Can't Freeze this Desktop!!"));
    // Freeze is switched on directly because the page refuses to do so here. The next click turns
    // it off, and the zone goes too, as no picture is left as a backdrop.
    options.freezeBackground = 1;
    options.showShotZone = 1;
    click(200, 117);
    EXPECT_EQ((Switches{options.backgroundPicture, options.freezeBackground, options.showShotZone}), (Switches{0, 0, 0}));
}

TEST_F(OptionsScreenTest, SoundAndPromptForNameSimplyToggle) {
    for (int y : {27, 57}) {
        openScreen(MenuPage::Options);
        const int soundBefore = options.sound, askBefore = options.askName;
        click(5, y);
        click(5, y);
        click(5, y);
        // Three clicks flip a switch an odd number of times, so 0 ends as 1 and 1 as 0. The option
        // in the other row must keep its value.
        EXPECT_EQ(options.sound, y == 27 ? 1 - soundBefore : soundBefore);
        EXPECT_EQ(options.askName, y == 57 ? 1 - askBefore : askBefore);
    }
}

TEST_F(OptionsScreenTest, TheFirstPaintSizesThePageAndLaterOnesLeaveItWhereItIs) {
    openScreen(MenuPage::Options);
    platform::Rect rect = ballRect();
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_EQ(rect.bottom - rect.top, 310);
    EXPECT_EQ(menu.optionsSized, 1);
    // The window is moved away before another click repaints the page. Sizing it a second time
    // would bring it back to 100, 80.
    platform::moveWindow(windows.ball, 300, 200, 250, 310, true);
    click(5, 27);
    rect = ballRect();
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 200);
}

TEST_F(OptionsScreenTest, TypedCharactersFrom32To176BecomeTheHideKeyWithOrWithoutThePrompt) {
    openScreen(MenuPage::Options);
    // No prompt is open here, yet the character is taken as the hide key.
    type('x');
    EXPECT_EQ(options.hideKey, 'x');

    mark();
    click(5, 180);
    EXPECT_EQ(menu.overlay, MenuOverlay::HideKeyPrompt);
    EXPECT_TRUE(drewText("CURRENT HIDE KEY IS :"));
    EXPECT_TRUE(drewText("x"));
    // One character both sets the key and closes the prompt.
    type('Q');
    EXPECT_EQ(options.hideKey, 'Q');
    EXPECT_EQ(menu.overlay, MenuOverlay::None);

    struct Typed {
        platform::WParam code;
        char key;
    };
    // The order matters: the three refused codes come first and must leave 'Q' from the step above
    // in place. 32 and 176 are the lowest and highest codes accepted.
    for (const Typed& t : {Typed{177, 'Q'}, Typed{31, 'Q'}, Typed{8, 'Q'}, Typed{32, ' '}, Typed{176, char(176)}}) {
        type(t.code);
        EXPECT_EQ(options.hideKey, t.key) << "code " << t.code;
    }
}

TEST_F(OptionsScreenTest, SelectBallStartsFromTheFirstBallAtTheStandardSize) {
    game.type = int(GameType::Free);
    // Ball 5 has a diameter of 31, so the return to ball 0 with 51 shows as a real change.
    ball.kind = 5;
    applyBallKind();
    rebuildBallImages();
    ASSERT_EQ(ball.diameter, 31);
    openScreen(MenuPage::Options);
    click(5, 237);
    EXPECT_EQ(menu.page, MenuPage::Ball);
    EXPECT_EQ(ball.kind, 0);
    EXPECT_EQ(ball.diameter, 51);
    // The ball, its slider setting and the gravity in use must agree after the reset, so both
    // copies of each value are checked.
    EXPECT_FLOAT_EQ(settings.ballSize.cur, 51);
    EXPECT_FLOAT_EQ(physics.gravity, -833);
    EXPECT_FLOAT_EQ(settings.gravity.cur, -833);
    EXPECT_TRUE(drewText("SELECT NEW BALL"));
}

TEST_F(OptionsScreenTest, OkLeadsBackToTheTopPage) {
    openScreen(MenuPage::Options);
    click(5, 275);
    EXPECT_EQ(menu.page, MenuPage::Top);
}

// The prompt belongs to the page it lies over: left unanswered, it is gone when OPTIONS opens again.
TEST_F(OptionsScreenTest, AHideKeyPromptLeftUnansweredIsGoneWhenThePageOpensAgain) {
    // OPTIONS is opened by clicks from the top page, the way a player gets there, both before and
    // after the prompt.
    openScreen(MenuPage::Top);
    click(50, 60);
    ASSERT_EQ(menu.page, MenuPage::Options);
    click(5, 180);
    ASSERT_EQ(menu.overlay, MenuOverlay::HideKeyPrompt);
    // OK still works while the prompt lies unanswered over the page.
    click(5, 275);
    ASSERT_EQ(menu.page, MenuPage::Top);
    // Without this mark the prompt's text from the first visit would still be found.
    mark();
    click(50, 60);
    ASSERT_EQ(menu.page, MenuPage::Options);
    EXPECT_EQ(menu.overlay, MenuOverlay::None);
    EXPECT_TRUE(drewText("SET HIDE KEY"));
    EXPECT_FALSE(drewText("CURRENT HIDE KEY IS :"));
}

}  // namespace
