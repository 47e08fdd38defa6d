// The virtual clock: sleeps, waits, the jump to the next event, the guard against spinning, dates and runs.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/sim/sim.h"
#include "platform/window.h"
#include "tests/support/sim_desktop.h"

namespace {

using namespace platform;

class Clock : public support::SimDesktopTest {
protected:
    // A failed assertion leaves just this helper, so the test that called it goes on without the
    // script.
    void loadScript(const char* text) {
        sim::Script script;
        sim::ScriptError error;
        ASSERT_TRUE(sim::parseScript(text, script, error));
        sim::loadScript(script);
    }
};

TEST_F(Clock, MovesOnlyThroughSleepsAndWaits) {
    std::uint32_t start = tickCount();
    EXPECT_EQ(start, sim::Config{}.startTick);
    EXPECT_EQ(tickCount(), start);
    sleepMs(40);
    EXPECT_EQ(tickCount(), start + 40);
    // The deadline counts from `start`, not from now: 40 ms have gone by already, so this waits
    // the other 60.
    waitUntil(start, 100);
    EXPECT_EQ(tickCount(), start + 100);
    waitUntil(start, 50);
    EXPECT_EQ(tickCount(), start + 100) << "a deadline passed already costs nothing";
}

TEST_F(Clock, TickCountWrapsAndWaitsAcrossTheWrap) {
    sim::Config config;
    config.startTick = 0xFFFFFFF0u;
    start(config);
    std::uint32_t begin = tickCount();
    // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10, so a plain comparison of ticks would take the
    // deadline for long past.
    waitUntil(begin, 0x20);
    EXPECT_EQ(tickCount(), 0x10u);
}

TEST_F(Clock, WaitMessageJumpsToTheNextEventOrReturnsAtOnce) {
    open("w", 0, 0, 50, 50);
    Message message;
    while (peekMessage(message) && getMessage(message)) dispatchMessage(message);
    // The queue was emptied above, as a message left over would end the wait at once. The script's
    // 300 ms count from its loading, so the second wait ends at 300 and not at 400.
    loadScript("wait 300\nmove 10 10\n");
    waitMessage(100);
    EXPECT_EQ(sim::elapsedMs(), 100u) << "the timeout comes first";
    waitMessage(waitForever);
    EXPECT_EQ(sim::elapsedMs(), 300u);
    waitMessage(waitForever);
    EXPECT_EQ(sim::elapsedMs(), 300u) << "a message waits";
}

TEST_F(Clock, ASpinOnTheTickCountEndsAfterItsTime) {
    std::uint32_t start = tickCount();
    long reads = 0;
    while (tickCount() - start < 15) ++reads;
    EXPECT_EQ(tickCount() - start, 15u);
    EXPECT_NEAR(double(reads), 15.0 * sim::Config{}.pollsPerMs, 2.0);
    Message message;
    std::uint32_t before = tickCount();
    // Polls count towards the time just as reads of the tick count do.
    for (std::uint32_t i = 0; i < 3 * sim::Config{}.pollsPerMs; ++i) peekMessage(message);
    EXPECT_EQ(tickCount() - before, 3u) << "polling an empty queue spins too";
}

TEST_F(Clock, DateAndSecondsFollowTheConfiguredMoment) {
    sim::Config config;
    config.epochSeconds = 1798761600;   // 2027-01-01 00:00:00
    start(config);
    // One day and 61.5 seconds, 86461500 ms, fits in 32 bits. It leads to 00:01:01 on the next
    // day, with the half second dropped.
    sleepMs(61500 + 86400 * 1000u);
    LocalDate date = localDate();
    EXPECT_EQ(date.year, 2027);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 2);
    EXPECT_EQ(date.hour, 0);
    EXPECT_EQ(date.minute, 1);
    EXPECT_EQ(date.second, 1);
    EXPECT_EQ(timeSeconds(), 1798761600 + 86400 + 61);
}

int loopUntilQuit() {
    Message message;
    while (getMessage(message)) dispatchMessage(message);
    // The added 5 shows that the exit code is the program's own return value: a quit with 0 gives
    // 5 and a quit with 3 gives 8.
    return int(message.wParam) + 5;
}

// Takes no messages, so a request to quit cannot reach it and the run has to stop it from outside.
int sleepForever() {
    for (;;) sleepMs(1000);
}

int quitAtOnce() {
    postQuitMessage(3);
    return loopUntilQuit();
}

TEST_F(Clock, RunEndsAtTheDeadlineOrStopsAProgramThatIgnoresIt) {
    sim::RunResult result = sim::run(loopUntilQuit, 2000);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_TRUE(result.quitAtDeadline);
    EXPECT_EQ(sim::elapsedMs(), 2000u);
    EXPECT_EQ(sim::records().exitCode, 5);

    // Starts the simulation afresh, so that time and records of the previous run do not count in
    // the next.
    start(sim::Config{});
    result = sim::run(sleepForever, 100);
    EXPECT_TRUE(result.stopped);

    start(sim::Config{});
    result = sim::run(quitAtOnce, 100);
    EXPECT_EQ(result.exitCode, 8);
    EXPECT_FALSE(result.quitAtDeadline);
    EXPECT_EQ(sim::elapsedMs(), 0u);
}

}  // namespace
