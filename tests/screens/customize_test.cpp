// CUSTOMIZE: which drags move a knob, Default with its immediate rebuild, and OK into free play.
#include <gtest/gtest.h>

#include "screens/ball_page.h"
#include "screens/customize.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Opens CUSTOMIZE in the state the screen expects and works its knobs by drags. A drag's y picks
// the row and its x the value; y 30 is gravity, 70 wind and 110 ball size.
class CustomizeTest : public StartedMenuTest {
protected:
    // As the GAMES page opens the screen.
    void openCustomize() {
        openScreen(MenuPage::Customize);
        menu.ballSizeChanged = 0;
        // While this is 1 the next drag is swallowed and only clears it. Tests that want their
        // first real drag to count therefore send drag(0, 0) beforehand.
        menu.skipFirstDrag = 1;
    }
    static void clickDefault() { click(170, 270); }
    static void clickOk() { click(60, 270); }
};

TEST_F(CustomizeTest, OnlyLeftButtonDragsAfterTheFirstMoveTheKnob) {
    openCustomize();
    drag(22, 30);
    EXPECT_FLOAT_EQ(physics.gravity, -833.0f) << "the first drag after opening is ignored";
    EXPECT_EQ(menu.skipFirstDrag, 0);
    // The button state must be the left button and nothing else: the right button, the left with
    // Shift or Control, and no button at all leave the gravity as it was.
    for (platform::WParam buttons : {platform::WParam(platform::MkRButton), platform::MkLButton | platform::MkShift,
                                     platform::MkLButton | platform::MkControl, platform::WParam(0)}) {
        drag(22, 30, buttons);
        EXPECT_FLOAT_EQ(physics.gravity, -833.0f) << "buttons " << buttons;
    }
    drag(22, 30);
    // The slider runs from a quarter of the standard gravity, -208.25, to twice it, -1666, in 98
    // steps of 14.875. At x 22 the knob is one step in, which gives -223.125.
    EXPECT_FLOAT_EQ(physics.gravity, -208.25f - 1457.75f / 98);
    EXPECT_FLOAT_EQ(settings.gravity.cur, physics.gravity);
    EXPECT_EQ(menu.pointerX, 22);
}

TEST_F(CustomizeTest, BallSizeIsOnlyRequestedWhileDragging) {
    openCustomize();
    drag(0, 0);
    drag(118, 110);
    EXPECT_EQ(ball.requestedDiameter, 100);
    EXPECT_FLOAT_EQ(settings.ballSize.cur, 100);
    EXPECT_EQ(menu.ballSizeChanged, 1);
    // The drag changes the request and the setting, but the ball in use keeps its size until a
    // rebuild.
    EXPECT_EQ(ball.diameter, 51);
}

TEST_F(CustomizeTest, DefaultRebuildsAtOnceOnlyABallOfAnotherSize) {
    ball.requestedDiameter = 80;
    rebuildBallImages();
    openCustomize();
    drag(0, 0);
    // Five rows are moved off their standard values, but not the ball size at y 110. The rebuild
    // expected below therefore rests on the diameter of 80 set at the start.
    drag(22, 30);
    drag(22, 70);
    drag(22, 150);
    drag(22, 190);
    drag(22, 230);
    const std::uint32_t start = now();
    clickDefault();
    // The click must take at least 100 ms on the simulated clock.
    EXPECT_GE(now() - start, 100u);
    EXPECT_EQ(ball.diameter, 51);
    EXPECT_EQ(ball.radius, 25);
    EXPECT_EQ(ball.requestedDiameter, 51);
    EXPECT_FLOAT_EQ(physics.gravity, settings.gravity.def);
    EXPECT_FLOAT_EQ(physics.wind, 1.0f);
    EXPECT_EQ(net.elevation, 205);
    EXPECT_EQ(zone.limitX, 1024 - 550);
    EXPECT_EQ(zone.top, 738 - 370);
    EXPECT_EQ(zone.threePointX, 1024 - 700);
    EXPECT_FLOAT_EQ(settings.maxSpeed.cur, 1300);
    EXPECT_EQ(menu.page, MenuPage::Customize) << "the screen stays up";

    // At the standard size a dragged ball size is only requested back; OK then rebuilds it.
    drag(118, 110);
    // The bitmap selected into the strip context serves as the sign of a rebuild: it must be the
    // same one after the click. ballSizeChanged stays 1, so the rebuild is still due at OK.
    const platform::Bitmap stripBefore = selectedIn(gdi.ballStripDC);
    clickDefault();
    EXPECT_EQ(ball.requestedDiameter, 51);
    EXPECT_EQ(selectedIn(gdi.ballStripDC), stripBefore);
    EXPECT_EQ(menu.ballSizeChanged, 1);
}

TEST_F(CustomizeTest, OkPlaysFreelyWithTheChosenSettings) {
    game.type = int(GameType::GameTo21);
    game.clockSeconds = 40;
    players[0].score = 12;
    players[1].score = 3;
    options.backgroundPicture = options.freezeBackground = 0;
    openCustomize();
    drag(0, 0);
    drag(118, 110);
    // This sets the wind to exactly 0, which differs from the standard 1, so the check after OK
    // shows that chosen settings are kept.
    drag(70, 70);
    clickOk();
    EXPECT_EQ(game.type, int(GameType::Free));
    EXPECT_EQ(game.clockSeconds, 0);
    EXPECT_EQ(players[0].score, 0);
    EXPECT_EQ(players[1].score, 0);
    EXPECT_EQ(ball.diameter, 100);
    // The grab offset is the radius less 12: 100 / 2 - 12 = 38.
    EXPECT_EQ(ball.grabOffset, 38);
    EXPECT_FLOAT_EQ(physics.wind, 0);
    EXPECT_EQ(modes.menu, 0);
    EXPECT_EQ(menu.page, MenuPage::Top);
    const platform::Rect rect = ballRect();
    EXPECT_EQ(rect.right - rect.left, 100) << "play goes on with the new ball";
}

TEST_F(CustomizeTest, ClicksBesideTheButtonsAreTakenAndDoNothing) {
    openCustomize();
    // The points surround the working spots (60, 270) for OK and (170, 270) for Default, at their
    // sides or, for Default, also above and below.
    for (auto [x, y] : {std::pair{20, 270}, std::pair{105, 270}, std::pair{170, 255}, std::pair{170, 285},
                        std::pair{120, 270}, std::pair{215, 270}}) {
        click(x, y);
        EXPECT_EQ(menu.page, MenuPage::Customize) << x << "," << y;
        EXPECT_EQ(modes.menu, 1);
    }
}

}  // namespace
