// The keys of play: the hide key in either case, and the game clock's digits.
#include <gtest/gtest.h>


#include "app/startup.h"
#include "platform/sim/sim.h"
#include "play/ball_input.h"
#include "play/scoreboard.h"
#include "state/state.h"
#include "tests/app/desktop_fixture.h"
#include "tests/support/run_game.h"

namespace {

// Both windows made and shown on a plain desktop, the hide key the default one.
bool startInPlayOnDesktop(const support::TestFolder& folder) {
    sim::reset(desktopConfig(folder.path, false));
    resetGameState();
    // A failure is handed back to the caller, whose ASSERT_TRUE stops the test before it uses a
    // missing window.
    if (!createWindows(platform::programInstance(), platform::ShowCommand::ShowNormal)) return false;
    initAssetsAndState();
    // The net has to be visible first, or the later checks that hiding removes it would prove
    // nothing.
    platform::showWindow(windows.net, platform::ShowCommand::Show);
    // Set after the initialisation, so that the key the tests type doesn't depend on what that
    // left in the options.
    options.hideKey = 'h';
    return true;
}

// Goes straight to the window procedure and not through the queue, so the effect is complete on
// return.
void dispatchTo(platform::Window window, std::uint32_t message, platform::WParam wParam) {
    platform::dispatchMessage({window, message, wParam, 0});
}

TEST(HideKey, MatchesTheKeyInEitherCaseAndNothingElse) {
    struct Case {
        char key, typed;
        bool hides;
    };
    // Only letters have two cases. '[' and '{', like '@' and '`', also lie 32 apart in ASCII, so a
    // comparison that merely ignored that bit would wrongly match them. 'a' and 'z' test both ends
    // of the alphabet.
    const Case cases[] = {
        {'h', 'h', true}, {'h', 'H', true},  {'h', 'j', false}, {'h', 'J', false},
        {'H', 'h', true}, {'H', 'H', true},  {'7', '7', true},  {'7', '8', false},
        {'[', '{', false}, {'z', 'Z', true}, {'a', 'A', true},  {'@', '`', false},
    };
    for (const Case& c : cases) {
        options.hideKey = c.key;
        EXPECT_EQ(isHideKey(c.typed), c.hides) << "key " << c.key << ", typed " << c.typed;
    }
}

TEST(HideKey, HidingShrinksTheBallAndHidesTheNet) {
    const support::TestFolder folder;
    ASSERT_TRUE(startInPlayOnDesktop(folder));
    // A key other than the hide key must change nothing; the 'H' that follows then matches the 'h'
    // set at the start.
    hideKeyTyped('x');
    EXPECT_EQ(modes.hidden, 0);
    hideKeyTyped('H');
    EXPECT_EQ(modes.hidden, 1);
    const platform::Rect window = sim::windowRect(windows.ball);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    // Hidden in play, the ball window is kept as a single pixel in the corner of the screen.
    EXPECT_EQ(window.right, 1);
    EXPECT_EQ(window.bottom, 1);
    EXPECT_FALSE(sim::windowVisible(windows.net));
}

// Another program's full-screen window hides the game in play and brings back only what it hid itself.
TEST(OtherFullScreen, HidesAndBringsBackOnlyWhatItHid) {
    struct Case {
        const char* what;
        bool hiddenByHand, menuOpen, hideKeyMeanwhile;
        int hiddenWhileCovered, hiddenAfter;
    };
    // In the last case the message hides the game, the hide key brings it back, and the end of the
    // other program's full screen must not toggle it again: hidden goes 1, 0, 0. In the second it
    // is 1 from the start and stays so, because the player hid it.
    const Case cases[] = {
        {"in play", false, false, false, 1, 0},
        {"hidden by the player", true, false, false, 1, 1},
        {"in the menu", false, true, false, 0, 0},
        {"the player brought it back meanwhile", false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        const support::TestFolder folder;
        ASSERT_TRUE(startInPlayOnDesktop(folder));
        if (c.hiddenByHand) hideKeyTyped('h');
        modes.menu = c.menuOpen ? 1 : 0;
        // Both windows get the message, as both do again at the end, so the second delivery must
        // not undo or repeat what the first one did.
        dispatchTo(windows.ball, platform::WmOtherFullScreen, 1);
        dispatchTo(windows.net, platform::WmOtherFullScreen, 1);
        if (c.hideKeyMeanwhile) hideKeyTyped('h');
        EXPECT_EQ(modes.hidden, c.hiddenWhileCovered) << c.what;
        dispatchTo(windows.ball, platform::WmOtherFullScreen, 0);
        dispatchTo(windows.net, platform::WmOtherFullScreen, 0);
        EXPECT_EQ(modes.hidden, c.hiddenAfter) << c.what;
        // The windows are checked only where the game should be back in play; elsewhere the hidden
        // flag is the whole result.
        if (c.hiddenAfter || c.menuOpen) continue;
        const platform::Rect window = sim::windowRect(windows.ball);
        EXPECT_EQ(window.right - window.left, ball.diameter) << c.what;
        EXPECT_TRUE(sim::windowVisible(windows.net)) << c.what;
    }
}

// What the four digits of the net's clock show after the redraws of every second from 0 up to `seconds`.
struct ClockFace {
    // -1 marks a digit not drawn yet, so one that is never reported can't pass for a 0.
    int digit[4] = {-1, -1, -1, -1};
};

ClockFace showClockUpTo(int seconds) {
    ClockFace face;
    // Only changed digits are reported, so the face has to be built up from second 0, where all
    // four must come. At 600, going from 09:59 to 10:00, all four change at once.
    for (int s = 0; s <= seconds; ++s) {
        ClockDigit digits[4];
        const int count = changedClockDigits(s, digits);
        for (int i = 0; i < count; ++i) {
            // The x position tells the digit: 45 and 61 are the minutes, 83 the tens of seconds,
            // and whatever else is taken as the last digit.
            const int slot = digits[i].x == 45 ? 0 : digits[i].x == 61 ? 1 : digits[i].x == 83 ? 2 : 3;
            EXPECT_EQ(digits[i].y, 20);
            face.digit[slot] = digits[i].digit;
        }
    }
    return face;
}

TEST(ClockDigits, ShowMinutesAndSecondsAndStartAgainAfterAnHour) {
    struct Case {
        int seconds;
        int shown[4];
    };
    // 754 s are 12 * 60 + 34 and show 12:34. Whole hours are dropped: 3600 shows 00:00, and 3671
    // is 71 s past the hour, so 01:11.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},    {9, {0, 0, 0, 9}},    {61, {0, 1, 0, 1}},   {599, {0, 9, 5, 9}},
        {600, {1, 0, 0, 0}},  {754, {1, 2, 3, 4}},  {3599, {5, 9, 5, 9}}, {3600, {0, 0, 0, 0}},
        {3671, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const ClockFace face = showClockUpTo(c.seconds);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(face.digit[i], c.shown[i]) << c.seconds << " s, digit " << i;
    }
}

}  // namespace
