// The real game on Xvfb, plain and under a compositor with shadows and fading: windows, traces, input, hiding, exit.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/x11/xserver.h"

namespace {

namespace fs = std::filesystem;

enum class Picture { Shipped, Missing, Garbage };

// The options file with the picture backdrop switched off, so that play is on the desktop; sound off.
std::string desktopOptions() {
    auto name = [](const char* n) { std::string s = n; s.resize(20, ' '); return s; };
    std::string file = " 3.07" + name("Player 1") + "001000022000100" + name("Player 2") + "001000022000100";
    file += "0000000000";
    file += std::string("h\0\0\0\0", 5) + "007.0" + std::string(13, '\0');
    file += "000010000102026" "00001" "00000" "00000" "00001";
    return file;
}

class GameTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(xtest::startServer(server, 1024, 768, GetParam())); }
    void TearDown() override {
        xtest::stopChild(game);
        xtest::stopServer(server);
        if (!folder.empty()) fs::remove_all(folder);
    }

    void start(Picture picture, bool desktopMode) {
        folder = fs::temp_directory_path() / ("swishbox-game-" + std::to_string(getpid()));
        fs::create_directories(folder / "data" / "swishbox");
        if (picture == Picture::Shipped) fs::copy_file(fs::path(SOURCE_DIR) / "resources/game/BACK.BMP", folder / "BACK.BMP");
        if (picture == Picture::Garbage) std::ofstream(folder / "BACK.BMP") << "BM this is no picture at all" << std::string(500, '\x7f');
        if (desktopMode) std::ofstream(folder / "data" / "swishbox" / ".Options.dat", std::ios::binary) << desktopOptions();
        game = xtest::startChild(server, {GAME_PATH}, {"XDG_DATA_HOME=" + (folder / "data").string(), "SDL_AUDIODRIVER=dummy"},
                                 folder.string());
        ball = xtest::findWindowNamed(server, "Swishbox", 10000);
        ASSERT_NE(ball, 0u);
    }

    // The title's Play button lies at (58..238, 53..176) of the title window; a start straight into play has none.
    void leaveTitle() {
        if (!xtest::eventually([&] { return width(ball) == 546; }, 3000)) return;
        xtest::Box title = xtest::windowBox(server, ball);
        xtest::click(server, title.left + 150, title.top + 110, 1);
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) != 546; }, 10000));
    }
    int width(::Window w) { return xtest::windowBox(server, w).right - xtest::windowBox(server, w).left; }
    bool running() { return kill(game.pid, 0) == 0 && waitpid(game.pid, nullptr, WNOHANG) == 0; }

    // Waits until the ball has stopped moving: its window keeps its place over several looks.
    bool ballAtRest() {
        xtest::Box last{};
        int same = 0;
        return xtest::eventually([&] {
            xtest::Box now = xtest::windowBox(server, ball);
            same = now.left == last.left && now.top == last.top && now.right == last.right ? same + 1 : 0;
            last = now;
            return same >= 25;
        }, 30000);
    }

    void throwBall() {
        xtest::Box b = xtest::windowBox(server, ball);
        int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
        xtest::movePointer(server, x, y);
        xtest::pressButton(server, 1, true);
        for (int i = 1; i <= 30; ++i) {
            xtest::movePointer(server, x - 4 * i, y - 3 * i);
            usleep(15000);
        }
        for (int i = 1; i <= 10; ++i) {
            xtest::movePointer(server, x - 120 + 12 * i, y - 90 - 10 * i);
            usleep(15000);
        }
        xtest::pressButton(server, 1, false);
        xtest::movePointer(server, x - 10, y - 200);
    }

    xtest::Server server;
    xtest::Child game;
    fs::path folder;
    ::Window ball = 0;
};

TEST_P(GameTest, FirstStartShowsTheTitleThenPlaysOverThePicture) {
    start(Picture::Shipped, false);
    leaveTitle();
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 1024; }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 100000; }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, ThrowsOnTheDesktopLeaveNoTraceAndTheBallShowsThroughItsMask) {
    start(Picture::Shipped, true);
    leaveTitle();
    ::Window net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 51; }, 10000));
    ASSERT_TRUE(ballAtRest());
    throwBall();
    ASSERT_TRUE(ballAtRest());
    xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
    xtest::Shot shot = xtest::screenshot(server);
    EXPECT_EQ(xtest::differencesOutside(shot, {b, n}), 0);
    for (auto [x, y] : {std::pair{b.left, b.top}, {b.right - 1, b.top}, {b.left, b.bottom - 1}, {b.right - 1, b.bottom - 1}})
        EXPECT_EQ(shot.at(x, y), xtest::desktopPixel(x, y)) << "corner " << x << "," << y;
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    EXPECT_NE(shot.at(cx, cy), xtest::desktopPixel(cx, cy));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, ARightClickOpensTheMenuInTheBallWindow) {
    start(Picture::Shipped, true);
    leaveTitle();
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 51; }, 10000));
    ASSERT_TRUE(ballAtRest());
    xtest::Box b = xtest::windowBox(server, ball);
    xtest::click(server, b.left + 25, b.top + 25, 3);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 160; }, 10000));
    EXPECT_TRUE(running());
}

TEST_P(GameTest, TheHideKeyHidesAndShowsTheGame) {
    start(Picture::Shipped, true);
    leaveTitle();
    ::Window net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 51; }, 10000));
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000));
    xtest::typeKey(server, XK_h, true);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 51 && xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_F12);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, AMissingOrDamagedPictureLeavesTheGameRunning) {
    for (Picture picture : {Picture::Missing, Picture::Garbage}) {
        SCOPED_TRACE(picture == Picture::Missing ? "missing" : "garbage");
        start(picture, false);
        leaveTitle();
        usleep(1000000);
        EXPECT_TRUE(running());
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
        fs::remove_all(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, GameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
