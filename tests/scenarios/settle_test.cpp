// The tossed ball comes to rest in about the same time on every work area, with every ball and gravity, and stays put.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/main_loop.h"
#include "app/startup.h"
#include "screens/ball_page.h"
#include "tests/scenarios/scenario.h"

namespace {

constexpr std::uint32_t runMs = 45000;
constexpr std::uint32_t quietMs = 15000;   // the last stretch of the run in which the ball must not move

struct WorkArea {
    int width, height;
};
constexpr WorkArea workAreas[] = {{640, 480},   {1024, 738},  {1366, 768},  {1680, 1050}, {1920, 1080},
                                  {2560, 1440}, {3840, 2160}, {5120, 2880}, {7680, 4320}};

// A ball design as free play plays it, or the standard ball under CUSTOMIZE's gravity at one end of its slider.
// Under weaker gravity every bounce lasts longer, so the ball takes longer to come to rest on any screen.
// The bounces draw at random, so each limit stands about a third above the slowest rest of many seeds.
struct Ball {
    const char* name;
    int kind;
    float customGravity;   // times the standard gravity; 0 keeps the design's own
    std::uint32_t slowestRestMs;
};
constexpr Ball balls[] = {{"Balls", 0, 0, 13000},  {"Soccer", 1, 0, 13000},   {"Marble", 2, 0, 13000},
                          {"Beach", 3, 0, 22000},  {"Baseball", 4, 0, 14000}, {"Tennis", 5, 0, 15000},
                          {"Eye", 6, 0, 13000},    {"Earth", 7, 0, 9000},     {"Happy", 8, 0, 13000},
                          {"WeakestGravity", 0, 0.25f, 30000}, {"StrongestGravity", 0, 2.0f, 9000}};

struct RestCase {
    WorkArea area;
    Ball ball;
};

RestCase current;

// As the ball page and CUSTOMIZE leave the game, then play from the title.
int startWithCurrentBall() {
    if (!startUp(platform::programInstance(), platform::ShowCommand::ShowNormal)) return 0;
    ball.kind = current.ball.kind;
    applyBallKind();
    rebuildBallImages();
    if (current.ball.customGravity != 0)
        physics.gravity = settings.gravity.cur = settings.gravity.def * current.ball.customGravity;
    return runMainLoop();
}

std::string nameOf(const ::testing::TestParamInfo<RestCase>& info) {
    return std::to_string(info.param.area.width) + "x" + std::to_string(info.param.area.height) + info.param.ball.name;
}

class Settling : public ScenarioTest, public ::testing::WithParamInterface<RestCase> {};

// Time to rest: from leaving the title to the ball window's last move.
TEST_P(Settling, TheTossedBallRestsSoonAndNeverCreeps) {
    current = GetParam();
    config.workWidth = current.area.width;
    config.workHeight = current.area.height;
    writeOptions();
    Input input;
    sim::reset(config);
    resetGameState();
    sim::loadScript(leavingTheTitle(input.script));
    sim::run(startWithCurrentBall, runMs);
    std::uint32_t lastMove = 0;
    platform::Rect last{};
    for (const sim::WindowEvent& event : support::windowEventsOf("Swishbox")) {
        platform::Rect place{event.x, event.y, event.width, event.height};
        if (place.left != last.left || place.top != last.top || place.right != last.right || place.bottom != last.bottom)
            lastMove = event.tick - config.startTick;
        last = place;
    }
    RecordProperty("restMs", int(lastMove));
    EXPECT_EQ(ball.atRest, 1);
    EXPECT_LT(lastMove, current.ball.slowestRestMs) << "under gravity " << physics.gravity;
    EXPECT_LT(lastMove, runMs - quietMs);
}

std::vector<RestCase> everyCase() {
    std::vector<RestCase> cases;
    for (const WorkArea& area : workAreas)
        for (const Ball& b : balls) cases.push_back({area, b});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AreasAndBalls, Settling, ::testing::ValuesIn(everyCase()), nameOf);

}  // namespace
