// A game stopped for seconds (a suspend, SIGSTOP, a machine that swaps) goes on where it was: the thrown ball keeps
// its flight, the rolling ball keeps rolling, and a throw made across the stop keeps its speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tests/scenarios/scenario.h"

namespace {

constexpr std::uint32_t settleMs = 9000;

platform::Point cursorFor(int x, int y) { return {x + 13, y + 13}; }

struct Path {
    int longestStep = 0;   // pixels between two places the ball was drawn at, on either axis
    int highest = 100000;  // the smallest window y
};

// Where the ball window went from `fromTick` on, leaving out the collapses of a resting ball.
Path pathFrom(std::uint32_t fromTick) {
    Path path;
    bool first = true;
    int x = 0, y = 0;
    for (const sim::WindowEvent& event : support::windowEventsOf("Swishbox")) {
        if (event.tick < fromTick || event.width == 0) continue;
        if (!first) path.longestStep = std::max({path.longestStep, std::abs(event.x - x), std::abs(event.y - y)});
        path.highest = std::min(path.highest, event.y);
        x = event.x, y = event.y, first = false;
    }
    return path;
}

// The program stops for `ms` at `at`, as a laptop's lid shut or SIGSTOP would stop it.
sim::ScriptEvent stopAt(std::uint32_t at, std::uint32_t ms) {
    sim::ScriptEvent event;
    event.atMs = at;
    event.action = sim::ScriptAction::Stop;
    event.ms = ms;
    return event;
}

struct Stop {
    const char* what;
    platform::Point to;       // where the throw lets go, from the resting ball
    std::uint32_t afterMs;    // from the release to the stop
    std::uint32_t stopMs;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.what; }

class StoppedGame : public ScenarioTest, public ::testing::WithParamInterface<Stop> {
protected:
    // The throw of the case, with the stop or without it; returns the release's time.
    std::uint32_t throwAndStop(bool stopped, std::uint32_t runMs) {
        Input input;
        const platform::Point grab = cursorFor(rest.x, rest.y);
        input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
        const platform::Point to = cursorFor(GetParam().to.x, GetParam().to.y);
        const std::uint32_t up = input.glide(settleMs + 40, grab.x, grab.y, to.x, to.y, 12);
        input.button(up, false);
        if (stopped) input.script.events.push_back(stopAt(up + GetParam().afterMs, GetParam().stopMs));
        play(input, runMs + (stopped ? GetParam().stopMs : 0));
        return up;
    }
    platform::Point rest;
};

// The ball goes on from where the stop found it: no step longer than a frame's, no higher flight than unstopped.
TEST_P(StoppedGame, TheBallGoesOnFromWhereItWas) {
    writeOptions();
    rest = restingBall(settleMs);
    const std::uint32_t runMs = settleMs + 9000;
    const std::uint32_t up = throwAndStop(false, runMs);
    const Path unstopped = pathFrom(tickAt(up));
    throwAndStop(true, runMs);
    const Path stopped = pathFrom(tickAt(up));
    EXPECT_LE(stopped.longestStep, std::max(unstopped.longestStep, 25));
    EXPECT_GE(stopped.highest, unstopped.highest - 10);
    EXPECT_GE(stopped.highest, 0) << "the ball stays on the screen";
    EXPECT_EQ(ball.atRest, 1) << "and comes to rest as it would have";
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedGame,
    ::testing::Values(Stop{"GentleThrowFor5s", {260, 560}, 300, 5000}, Stop{"GentleThrowFor10s", {260, 560}, 300, 10000},
                      Stop{"RollingBallFor10s", {700, 687}, 1200, 10000}),
    [](const auto& info) { return std::string(info.param.what); });

using Pause = ScenarioTest;

// The mouse samples of a drag count the game's time: a stop just before the release leaves the throw its speed.
TEST_F(Pause, AStopWhileTheBallIsHeldLeavesTheThrowItsSpeed) {
    writeOptions();
    const platform::Point rest = restingBall(settleMs);
    const platform::Point grab = cursorFor(rest.x, rest.y);
    float speeds[2] = {};
    for (int stopped = 0; stopped < 2; ++stopped) {
        Input input;
        input.moveTo(settleMs, grab.x, grab.y).button(settleMs + 20, true);
        const std::uint32_t half = input.glide(settleMs + 40, grab.x, grab.y, 300, 560, 10);
        const std::uint32_t stopMs = stopped ? 5000 : 0;
        if (stopped) input.add(stopAt(half + 5, stopMs));
        const std::uint32_t up = input.glide(half + stopMs, 300, 560, 330, 540, 2);
        input.button(up, false);
        play(input, up + 100);
        ASSERT_EQ(ball.dragging, 0);
        speeds[stopped] = ball.launchVX;
    }
    EXPECT_GT(speeds[0], 100);
    EXPECT_NEAR(speeds[1], speeds[0], speeds[0] / 3);
}

}  // namespace
