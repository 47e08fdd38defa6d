// The main loop: a resting ball costs few wake-ups yet keeps every step on time, input wakes it at once, and
// nothing runs once the ball window is gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/scenarios/scenario.h"

namespace {

using MainLoop = ScenarioTest;

constexpr int tickerCycleSteps = 650;   // a text slides in over 149 steps and scrolls out over 501

struct Snapshot {
    int waits;
    Tick tickerTick;
    int tickerProgress;   // one more with every step, until the next text starts
    Tick clockTick;
};

Snapshot snapshot() {
    return {sim::records().waits, ticker.lastTick, ticker.visibleWidth + ticker.offset, game.lastClockTick};
}

TEST_F(MainLoop, ARestingBallWakesTheGameOnlyForTheTickerAndTheClock) {
    writeOptions();
    play(Input{}, 10000);
    ASSERT_EQ(ball.atRest, 1);
    const Snapshot start = snapshot();
    play(Input{}, 20000);
    const Snapshot end = snapshot();
    EXPECT_LE(end.waits - start.waits, 250) << "at most 25 wake-ups a second";
    // As with a frame every 15 ms: the ticker steps every 60 ms, the clock every 1005 ms.
    const int tickerSteps = (end.tickerProgress - start.tickerProgress + tickerCycleSteps) % tickerCycleSteps;
    EXPECT_GT(tickerSteps, 150);
    EXPECT_EQ(end.tickerTick - start.tickerTick, Tick(60 * tickerSteps));
    EXPECT_LT(tickAt(20000) - end.tickerTick, 60u);
    EXPECT_EQ((end.clockTick - start.clockTick) % 1005, 0u);
    EXPECT_LT(tickAt(20000) - end.clockTick, 1005u);
}

TEST_F(MainLoop, InputWakesTheGameAtOnceWhileTheBallRests) {
    writeOptions();
    const platform::Point rest = restingBall(9000);
    Input input;
    input.moveTo(10007, rest.x + 25, rest.y + 25).button(10007, true, true);
    play(input, 11000);
    std::uint32_t menuShown = 0;
    for (const sim::WindowEvent& event : support::windowEventsOf("Swishbox"))
        if (event.width == 160 && !menuShown) menuShown = event.tick;
    EXPECT_EQ(menuShown, tickAt(10007)) << "the right click opens the menu in the millisecond it comes";
}

// The window's destruction frees every picture and context a frame draws with.
TEST_F(MainLoop, TheGameEndsInTheMillisecondTheBallWindowIsDestroyed) {
    writeOptions();
    Input input;
    input.key(3000, platform::VkEscape);
    play(input, 10000);
    const std::vector<sim::WindowEvent> ballWindow = support::windowEventsOf("Swishbox");
    ASSERT_FALSE(ballWindow.empty());
    EXPECT_FALSE(ballWindow.back().visible);
    EXPECT_EQ(sim::findWindow("Swishbox"), nullptr);
    EXPECT_EQ(tickAt(sim::elapsedMs()), ballWindow.back().tick);
    EXPECT_EQ(sim::records().exitCode, 0);
}

}  // namespace
