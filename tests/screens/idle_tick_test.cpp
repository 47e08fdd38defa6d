// The menu idle tick: which screens it animates, its three periods, and the wrap of the tick counter.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "screens/ball_page.h"
#include "screens/high_score_screen.h"
#include "screens/idle_tick.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Checks the timing of menuIdleTick and menuIdleWaitMs on a simulated counter that starts shortly
// before its 32-bit wrap. A test opens a screen, uses nearTheWrap to restart both periods just
// before the wrap, then advances in small sleeps and compares the frames. Elapsed time must
// therefore come out right although the later tick is the smaller number.
class IdleTickTest : public StartedMenuTest {
protected:
    // Set in the constructor because SetUp hands desktop to the simulation; a later change would
    // not reach the clock.
    IdleTickTest() { desktop.startTick = 0xFFFF0000u; }   // about a minute before the counter wraps
    static void idleAfter(std::uint32_t ms) {
        platform::sleepMs(ms);
        menuIdleTick();
    }
    // The next ticks straddle the counter's wrap.
    static void nearTheWrap(std::uint32_t before) {
        // Ends at 0xFFFFFFFF - before, so the counter reads 0 after before + 1 ms: with 15 it
        // stands at 0xFFFFFFF0 and wraps 16 ms later.
        platform::waitUntil(now(), 0xFFFFFFFFu - now() - before);
        menuIdle.animationTick = menuIdle.lampTick = now();
    }
};

TEST_F(IdleTickTest, OtherScreensAreLeftAlone) {
    openScreen(MenuPage::Customize);
    const MenuIdleRecord before = menuIdle;
    const int frame = ballPreview.frame;
    // 250 ms exceeds the longest period, 201 ms, so an animated screen would have moved on every
    // pass.
    for (int i = 0; i < 10; ++i) idleAfter(250);
    EXPECT_EQ(menuIdle.animationTick, before.animationTick);
    EXPECT_EQ(menuIdle.lampFrame, before.lampFrame);
    EXPECT_EQ(ballPreview.frame, frame);
    EXPECT_EQ(menuIdleWaitMs(), platform::waitForever);
}

TEST_F(IdleTickTest, TheRollAndTheLampsGoOnAcrossTheWrap) {
    openScreen(MenuPage::HighScores);
    nearTheWrap(15);
    const Tick start = now();
    const int lamp = menuIdle.lampFrame;
    idleAfter(10);
    EXPECT_EQ(highScoreRoll.revealHeight, 0) << "10 ms after the last step, just before the wrap";
    idleAfter(10);
    EXPECT_LT(now(), start) << "the counter has wrapped";
    EXPECT_EQ(highScoreRoll.revealHeight, 0);
    idleAfter(11);
    EXPECT_EQ(highScoreRoll.revealHeight, 1) << "31 ms across the wrap";
    for (int i = 2; i <= 6; ++i) {
        idleAfter(31);
        EXPECT_EQ(highScoreRoll.revealHeight, i) << "one step every tick more than 30 ms apart";
    }
    EXPECT_EQ(menuIdle.lampFrame, (lamp + 1) % 4) << "the lamps changed once in 186 ms";
}

TEST_F(IdleTickTest, TheLampsKeepTheirPeriodAcrossTheWrap) {
    openScreen(MenuPage::HighScores);
    nearTheWrap(100);
    const int lamp = menuIdle.lampFrame;
    // The passes end 31, 62, 93 and 124 ms after the restart; the wrap comes at 101 ms, within the
    // fourth.
    for (int i = 0; i < 4; ++i) idleAfter(31);
    EXPECT_EQ(menuIdle.lampFrame, lamp) << "124 ms, the wrap among them";
    idleAfter(31);
    idleAfter(31);
    EXPECT_EQ(menuIdle.lampFrame, (lamp + 1) % 4);
}

TEST_F(IdleTickTest, ThePreviewTurnsAcrossTheWrap) {
    openScreen(MenuPage::Ball);
    nearTheWrap(100);
    const int frame = ballPreview.frame;
    idleAfter(90);
    // 150 ms have now passed, with the wrap at 101; the next 51 make 201, the first count that
    // turns the preview.
    idleAfter(60);
    EXPECT_EQ(ballPreview.frame, frame);
    idleAfter(51);
    EXPECT_EQ(ballPreview.frame, (frame + 1) % 12);
    idleAfter(201);
    EXPECT_EQ(ballPreview.frame, (frame + 2) % 12);
}

TEST_F(IdleTickTest, TheLoopMayWaitUntilTheNextStepIsDue) {
    openScreen(MenuPage::HighScores);
    nearTheWrap(5);
    idleAfter(31);
    EXPECT_EQ(menuIdleWaitMs(), 31u);
    platform::sleepMs(10);
    EXPECT_EQ(menuIdleWaitMs(), 21u);
    // 35 ms after the step it is overdue, and the wait stays at 0 instead of going below it as an
    // unsigned number.
    platform::sleepMs(25);
    EXPECT_EQ(menuIdleWaitMs(), 0u);
    menu.overlay = MenuOverlay::ResetConfirm;
    EXPECT_EQ(menuIdleWaitMs(), platform::waitForever) << "nothing moves under the box";
    menu.overlay = MenuOverlay::None;
    menu.page = MenuPage::Ball;
    menuIdle.animationTick = now();
    EXPECT_EQ(menuIdleWaitMs(), 201u);
}

}  // namespace
