// The real game on Xvfb ended from outside: by a signal or by losing its X server, it ends cleanly and keeps the
// options the player changed.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

using EndTest = GameTest;

// M switches the hint panel off, and the top page opening after it shows that the key was handled; the ball's
// window is repaired after M, and is let come to rest again before the right click. The panel's switch is the
// file's last field.
std::string withoutHintPanel() {
    std::string file = desktopOptions(false);
    file[142] = '0';   // the last digit of the hint panel's switch, before the ball
    return file;
}

TEST_P(EndTest, SignalsEndTheGameCleanlyAndTheChangedOptionsAreSaved) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        startInPlay(desktopOptions(false));
        xtest::typeKey(server, XK_m);
        ASSERT_TRUE(ballAtRest());
        openTopPage();
        ASSERT_EQ(kill(game.pid, signal), 0);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
        EXPECT_EQ(contentsOf(optionsFile()), withoutHintPanel());
        fs::remove_all(folder);
    }
}

TEST_P(EndTest, LosingTheXServerEndsTheGameCleanlyAndTheChangedOptionsAreSaved) {
    startInPlay(desktopOptions(false));
    xtest::typeKey(server, XK_m);
    ASSERT_TRUE(ballAtRest());
    openTopPage();
    xtest::stopServer(server);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(contentsOf(optionsFile()), withoutHintPanel());
}

INSTANTIATE_TEST_SUITE_P(Desktops, EndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
