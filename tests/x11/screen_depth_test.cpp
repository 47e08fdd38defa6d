// The real game on Xvfb screens of other depths: 16 and 30 bits show what 24 bits show, in their own colours; an
// 8-bit palette screen ends the start with a message.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// The title, then the net in play, as the screen shows them.
struct Looks {
    xtest::Box title, net;
    xtest::Shot titleShot, playShot;
};

class ScreenDepthTest : public GameFixture<int> {
protected:
    void startDesktop() override {}

    void startScreen(int depth) {
        xtest::stopChild(game);
        xtest::stopServer(server);
        server.depth = depth;
        ASSERT_TRUE(xtest::startServer(server, 1920, 1080, false)) << server.failure;
    }

    // A picture counts as drawn once two looks in a row agree and it is not the desktop alone.
    xtest::Shot settledShot(const xtest::Box& box) {
        xtest::Shot last, now;
        EXPECT_TRUE(xtest::eventually([&] {
            last = now;
            now = xtest::screenshot(server);
            return !last.pixels.empty() && last.pixels == now.pixels && xtest::differencesOutside(now, {box}) == 0 &&
                   xtest::differencesOutside(now, {}) > 0;
        }, 10000));
        return now;
    }

    Looks looksAt(int depth) {
        Looks looks;
        startScreen(depth);
        start(Picture::Missing, desktopOptions(false));
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000));
        looks.title = xtest::windowBox(server, ball);
        looks.titleShot = settledShot(looks.title);
        leaveTitle();
        net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
        EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
        EXPECT_TRUE(ballAtRest());
        looks.net = xtest::windowBox(server, net);
        looks.playShot = xtest::screenshot(server);
        return looks;
    }
};

// The most a channel held in `mask` can be off its 8-bit colour, rounded either way by the game and the harness.
int tolerance(unsigned long mask) { return 256 / int((mask >> std::countr_zero(mask)) + 1) + 1; }

// The rows of the net window where the tip ticker scrolls.
constexpr int tickerTop = 52, tickerBottom = 72;

// Pixels of the box whose channels differ by more than the screen's rounding between the two shots, the box
// standing at `at` in the reference and `box` in the shot; where both show their desktop, nothing is compared.
int farApart(const xtest::Shot& reference, const xtest::Box& at, const xtest::Shot& shot, const xtest::Box& box) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const int rx = x - box.left + at.left, ry = y - box.top + at.top;
            const std::uint32_t want = reference.at(rx, ry), got = shot.at(x, y);
            if (want == xtest::desktopPixel(rx, ry) && got == shot.shown(xtest::desktopPixel(x, y))) continue;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                if (std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF)) > tolerance(shot.masks[c])) {
                    ++count;
                    break;
                }
            }
        }
    return count;
}

TEST_P(ScreenDepthTest, TheTitleAndTheCourtShowAsOnA24BitScreen) {
    const Looks reference = looksAt(24);
    ASSERT_FALSE(HasFailure());
    const Looks looks = looksAt(GetParam());
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(looks.title, reference.title);
    ASSERT_EQ(looks.net, reference.net);
    EXPECT_NE(looks.titleShot.masks[1], reference.titleShot.masks[1]) << "the screen is not of the depth asked for";
    EXPECT_EQ(farApart(reference.titleShot, reference.title, looks.titleShot, looks.title), 0);
    // The ticker's row scrolls on, and the ball comes to rest at a turn of its own: the scoreboard above the ticker
    // and the basket below it are compared.
    const xtest::Box& n = looks.net;
    const xtest::Box& r = reference.net;
    EXPECT_EQ(farApart(reference.playShot, r, looks.playShot, {n.left, n.top, n.right, n.top + tickerTop}), 0);
    EXPECT_EQ(farApart(reference.playShot, {r.left, r.top + tickerBottom, r.right, r.bottom}, looks.playShot,
                       {n.left, n.top + tickerBottom, n.right, n.bottom}), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepthTest, ::testing::Values(16, 30),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

class PaletteScreenTest : public GameFixture<int> {
protected:
    void startDesktop() override {
        server.depth = 8;
        ASSERT_TRUE(xtest::startServer(server, 1024, 768, false)) << server.failure;
    }
};

TEST_F(PaletteScreenTest, SaysWhatScreenItNeedsAndExitsWithAFailure) {
    fs::create_directories(folder);
    game = xtest::startChild(server, {"sh", "-c", "exec \"$0\" 2>&1", GAME_PATH}, silentAudio, folder.string());
    const std::string said = xtest::waitForLine(game, "swishbox:", 10000);
    EXPECT_NE(said.find("8-bit PseudoColor"), std::string::npos) << said;
    EXPECT_NE(said.find("TrueColor screen of 15 bits or more"), std::string::npos) << said;
    EXPECT_EQ(xtest::waitForExit(game, 10000), 1);
    EXPECT_EQ(xtest::findWindowNamed(server, "Swishbox", 0), 0u);
}

}  // namespace
