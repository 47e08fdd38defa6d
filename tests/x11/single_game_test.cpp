// One game per display: a second start brings the running game back and ends; a killed game stops no start.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// Each test disturbs a running game, by a second start or by a kill, and then shows that a working
// game remains by ending it with Escape and exit code 0. A second start must end by itself with
// code 0, while the first process keeps its windows.
TEST_P(GameTest, ASecondStartLeavesOneWorkingGameAndEndsWithCodeZero) {
    start(Picture::Missing, desktopOptions(false));
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000)) << "no title";
    xtest::Child second = startGameProcess();
    EXPECT_EQ(xtest::waitForExit(second, 10000), 0);
    xtest::stopChild(second);
    // The server takes the second game's windows away once it sees its connection close.
    EXPECT_TRUE(xtest::eventually([&] { return xtest::windowsNamed(server, "Swishbox", true) == 1; }, 10000));
    leaveTitle();
    // Unlike startInPlay, start stops at the title, so the net's window is looked up here once the
    // title is left.
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, ASecondStartBringsAHiddenGameBack) {
    startInPlay(desktopOptions(false));
    xtest::typeKey(server, XK_h);
    // Waiting until ball and net are both gone makes the later inPlay the second start's doing.
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    xtest::Child second = startGameProcess();
    EXPECT_EQ(xtest::waitForExit(second, 10000), 0);
    xtest::stopChild(second);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, AKilledGameDoesNotStopTheNextStart) {
    start(Picture::Missing, desktopOptions(false));
    // SIGKILL cannot be caught, so the game gets no chance to clean up after itself.
    kill(game.pid, SIGKILL);
    // Death by a signal is reported as in a shell: 128 + 9 = 137.
    EXPECT_EQ(xtest::waitForExit(game, 10000), 128 + SIGKILL);
    xtest::stopChild(game);
    start(Picture::Missing, desktopOptions(false));
    leaveTitle();
    EXPECT_TRUE(running());
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

}  // namespace
