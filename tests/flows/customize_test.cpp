// CUSTOMIZE: the BALL SIZE slider at its right end gives free play a ball of 100 pixels, thrown and settled.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/flows/flow_run.h"

namespace flows {
namespace {

// Plays one scripted session and judges it afterwards from what it leaves behind. The test looks
// for the customize page among the ball window's sizes and the texts drawn at the same moment,
// then reads the ball and the settings from the last state event, and finally checks the exit and
// the screenshot file.
constexpr std::uint32_t untilMs = 60000;

TEST(Customize, TheBiggestBallSizeIsPlayedFreelyAndTheRunEndsCleanly) {
    support::TestFolder folder;
    const std::filesystem::path shot = folder.path / "settled.png";
    const FlowRun run = runFlow("customize_ball_size", folder.path, {untilMs, {"38000:" + shot.string()}});

    bool screenShown = false;
    for (const WindowMove& move : run.windows("ball")) {
        if (move.width != 250 || move.height != 305) continue;
        // All four texts must belong to one paint, and a match is kept, so later pages cannot
        // clear it.
        const std::vector<TextDrawn> page = textsAt(run, move.t);
        screenShown |= hasText(page, "GRAVITY", 150, 25) && hasText(page, "BALL SIZE", 150, 105) &&
                       hasText(page, "BALL SPEED", 150, 225) && hasText(page, "Default", 146, 262);
    }
    EXPECT_TRUE(screenShown);

    const Json& state = run.state();
    // 97 * 60 / 98 is about 59.39, so the sum of 100.39 truncates to 100.
    EXPECT_EQ(state["ball"]["diameter"].integer(), 100) << "x 118 of the strip asks for trunc(41 + 97 * 60 / 98)";
    EXPECT_EQ(state["settings"]["ballSize"]["cur"].integer(), 100);
    EXPECT_EQ(state["game"]["type"].integer(), 0);
    EXPECT_EQ(state["modes"]["menu"].integer(), 0);
    EXPECT_EQ(state["ball"]["releaseX"].integer(), 452)
        << "the big ball was grabbed and thrown where the script let go";
    EXPECT_EQ(state["ball"]["atRest"].integer(), 1);

    EXPECT_EQ(run.driverStatus, 0);
    EXPECT_EQ(run.exit()["code"].integer(), 0);
    EXPECT_LT(run.exit()["t"].integer(), int(untilMs)) << "Escape ends the program";
    std::ifstream png(shot, std::ios::binary);
    // A missing screenshot reads as an empty string and fails the check below.
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    EXPECT_TRUE(bytes.starts_with("\x89PNG")) << "the screenshot of the settled ball";
}

}  // namespace
}  // namespace flows
