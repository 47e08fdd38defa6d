// The real game on Xvfb for the end-to-end tests: a fresh data folder, the game started in it, play through XTest.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
#include "tests/x11/xserver.h"

namespace gametest {

namespace fs = std::filesystem;

enum class Picture { Shipped, Missing, Garbage };

// A desktop with a panel of 30 pixels at the bottom: the work area the game's layout is given for.
inline constexpr xtest::Box workArea{0, 0, 1024, 738};

inline const std::vector<std::string> silentAudio = {"SDL_AUDIODRIVER=dummy"};

// The options file with the picture backdrop switched off, so that play is on the desktop, and the basketball.
inline std::string desktopOptions(bool sound) {
    auto name = [](const char* n) { std::string s = n; s.resize(20, ' '); return s; };
    std::string file = " 3.07" + name("Player 1") + "001000022000100" + name("Player 2") + "001000022000100";
    file += sound ? "0000100000" : "0000000000";
    file += std::string("h\0\0\0\0", 5) + "007.0" + std::string(13, '\0');
    file += "000010000102026" "00001" "00000" "00000" "00001";
    file += "00000";
    return file;
}

inline std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The CLIPBOARD as another program reads it; empty while nobody offers it within `limitSeconds`.
inline std::string clipboardText(const xtest::Server& server, int limitSeconds = 5) {
    std::string command = "DISPLAY=" + server.name + " timeout " + std::to_string(limitSeconds) + " xclip -selection clipboard -o 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// The game on a desktop that the parameter describes; the derived fixture brings the desktop up.
template <class Desktop>
class GameFixture : public ::testing::TestWithParam<Desktop> {
protected:
    virtual void startDesktop() = 0;
    void SetUp() override { startDesktop(); }
    void TearDown() override {
        xtest::stopChild(game);
        xtest::stopServer(server);
    }

    fs::path optionsFile() const { return folder / "data" / "swishbox" / ".Options.dat"; }
    // Where the stand-in for the desktop's opener writes the addresses the game hands it.
    fs::path openedAddresses() const { return folder / "opened"; }

    // An empty `options` starts without an options file, as a first run does.
    void start(Picture picture, const std::string& options, const std::vector<std::string>& environment = silentAudio) {
        fs::create_directories(folder / "data" / "swishbox");
        if (picture == Picture::Shipped) fs::copy_file(fs::path(SOURCE_DIR) / "resources/game/BACK.BMP", folder / "BACK.BMP");
        if (picture == Picture::Garbage) std::ofstream(folder / "BACK.BMP") << "BM this is no picture at all" << std::string(500, '\x7f');
        if (!options.empty()) std::ofstream(optionsFile(), std::ios::binary) << options;
        game = startGameProcess(environment);
        ball = xtest::findWindowNamed(server, "Swishbox", 10000);
        ASSERT_NE(ball, 0u);
    }

    // The game in the test's folder with its data folder and the stand-in opener.
    xtest::Child startGameProcess(const std::vector<std::string>& environment = silentAudio) {
        std::vector<std::string> env = environment;
        env.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        const char* path = std::getenv("PATH");
        env.push_back("PATH=" + standInOpener().string() + ":" + (path ? path : "/usr/bin:/bin"));
        return xtest::startChild(server, {GAME_PATH}, env, folder.string(), gameErrors.string());
    }

    // Through the title into play on the desktop, the ball at rest beside the net.
    void startInPlay(const std::string& options, const std::vector<std::string>& environment = silentAudio) {
        start(Picture::Missing, options, environment);
        leaveTitle();
        net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
        ASSERT_NE(net, 0u);
        ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
        ASSERT_TRUE(ballAtRest());
    }

    // The title's Play button lies at (58..238, 53..176) of the title window; a start straight into play has none.
    void leaveTitle() {
        if (!xtest::eventually([&] { return width(ball) == 546; }, 3000)) return;
        xtest::Box title = xtest::windowBox(server, ball);
        clickOnBall(title.left + 150, title.top + 110, 1);
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) != 546; }, 10000));
    }
    int width(::Window w) { return xtest::windowBox(server, w).right - xtest::windowBox(server, w).left; }
    int height(::Window w) { return xtest::windowBox(server, w).bottom - xtest::windowBox(server, w).top; }
    bool running() { return kill(game.pid, 0) == 0 && waitpid(game.pid, nullptr, WNOHANG) == 0; }
    bool inPlay() { return width(ball) == 51 && xtest::isViewable(server, net); }

    // Waits until the ball has stopped moving: its window keeps its place over several looks.
    bool ballAtRest() {
        xtest::Box last{};
        int same = 0;
        return xtest::eventually([&] {
            xtest::Box now = xtest::windowBox(server, ball);
            same = now == last ? same + 1 : 0;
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

    // After a throw, only the resting ball and the net differ from the desktop; the ball's square shows the
    // desktop at its corners and the ball at its middle. Returns the ball's window.
    xtest::Box expectOnlyTheRestingBallAndNetShow() {
        xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
        xtest::Shot shot = xtest::screenshot(server);
        EXPECT_EQ(xtest::differencesOutside(shot, {b, n}), 0);
        for (auto [x, y] : {std::pair{b.left, b.top}, {b.right - 1, b.top}, {b.left, b.bottom - 1}, {b.right - 1, b.bottom - 1}})
            EXPECT_EQ(shot.at(x, y), xtest::desktopPixel(x, y)) << "corner " << x << "," << y;
        int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        EXPECT_NE(shot.at(cx, cy), xtest::desktopPixel(cx, cy));
        return b;
    }

    // The hide key hides the game without a pixel left on the screen, and shows it again.
    void expectTheHideKeyToHideAndShow() {
        xtest::typeKey(server, XK_h);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000)) << "still shown";
        EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000))
            << "the hidden game leaves pixels on the screen";
        xtest::typeKey(server, XK_h);
        EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "not shown again";
    }

    // A right click on the resting ball turns its window into the 160 x 300 top page; returns where the page stands.
    xtest::Box openTopPage() {
        xtest::Box b = xtest::windowBox(server, ball);
        clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 3);
        EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 160 && height(ball) == 300; }, 10000));
        return xtest::windowBox(server, ball);
    }
    // A left click at a client point of the menu window.
    void clickIn(const xtest::Box& window, int x, int y) { clickOnBall(window.left + x, window.top + y, 1); }
    // A freshly sized window takes clicks only once it is drawn there, as a colour-keyed window on Windows does.
    void clickOnBall(int x, int y, unsigned button) {
        EXPECT_TRUE(xtest::eventually([&] { return xtest::takesClicksAt(server, ball, x, y); }, 10000));
        xtest::click(server, x, y, button);
    }

    xtest::Server server;
    xtest::Child game;
    const support::TestFolder gameFolder;
    const fs::path& folder = gameFolder.path;
    fs::path gameErrors;   // where the game's standard error goes; empty: the test's own
    ::Window ball = 0, net = 0;

private:
    // The tests' desktop has no browser; a stand-in opener records the address instead.
    fs::path standInOpener() {
        fs::path bin = folder / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << openedAddresses().string() << "'\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        return bin;
    }
};

// The bare server, plain or under a compositor, or an environment of the matrix, with a panel at the bottom.
template <typename Desktop>
class GameTestOn : public GameFixture<Desktop> {
protected:
    void startDesktop() override {
        ASSERT_TRUE(xtest::startServer(this->server, 1024, 768, this->GetParam())) << this->server.failure;
        xtest::setWorkArea(this->server, workArea);
    }
};
using GameTest = GameTestOn<bool>;

}  // namespace gametest
