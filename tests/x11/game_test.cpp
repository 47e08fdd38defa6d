// The real game on Xvfb, plain and under a compositor with shadows and fading: the title, traces, input, hiding, exit.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "tests/x11/game_fixture.h"
#include "tests/x11/game_pictures.h"
#include "tests/x11/request_recorder.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// The title window on the 1024 x 738 work area.
constexpr xtest::Box titleWindow{239, 279, 239 + 546, 279 + 181 + 80};

TEST_P(GameTest, TheTitleStandsCentredOverTheDesktopThroughItsMaskAndPlayBringsBallAndNet) {
    const ResourcePicture title = loadBitmap("TITLE.bmp"), mask = loadBitmap("TITLMASK.bmp");
    ASSERT_EQ(title.width, 546);
    ASSERT_EQ(mask.height, 181);
    start(Picture::Shipped, desktopOptions(false));
    // The bottom edge is 279 + 181 + 80 = 540, so the window reaches 80 rows below the 181-row
    // picture.
    ASSERT_TRUE(xtest::eventually([&] { return xtest::windowBox(server, ball) == titleWindow; }, 10000));
    TitleLook look;
    EXPECT_TRUE(xtest::eventually([&] {
        // Each attempt overwrites the result, so a failure message reports the last screen looked
        // at. Zero wrong pixels alone would also pass with the version text absent, hence the
        // second condition.
        look = lookAtTitle(xtest::screenshot(server), title, mask, titleWindow);
        return look.wrong == 0 && look.version > 20;
    }, 10000)) << look.wrong << " pixels differ from the title over the desktop, " << look.version << " show the version";
    clickOnBall(titleWindow.left + 150, titleWindow.top + 110, 1);
    // The net is looked up only once the click has left the title; a result of 0 must stop the
    // test here, before the handle is used below.
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    ASSERT_TRUE(ballAtRest());
    EXPECT_EQ(xtest::differencesOutside(xtest::screenshot(server), {xtest::windowBox(server, ball), xtest::windowBox(server, net)}), 0);
}

TEST_P(GameTest, FirstStartShowsTheTitleThenPlaysOverThePicture) {
    start(Picture::Shipped, "");
    leaveTitle();
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 1024; }, 10000));
    // The window can reach full width before its picture is drawn, so the pixels get a wait of
    // their own. With nothing excluded, over 100000 must differ, roughly an eighth of the 1024 x
    // 738 work area.
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) > 100000; }, 10000));
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, ThrowsOnTheDesktopLeaveNoTraceAndTheBallShowsThroughItsMask) {
    startInPlay(desktopOptions(false));
    throwBall();
    // A ball still moving could leave its box between two looks at the screen and pass for a
    // trace.
    ASSERT_TRUE(ballAtRest());
    expectOnlyTheRestingBallAndNetShow();
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// At rest the ticker scrolls its 150-pixel box a pixel a step: a step sends the column it uncovers, not the box.
TEST_P(GameTest, AtRestTheTickerSendsAColumnNotItsBox) {
    startInPlay(desktopOptions(false));
    xtest::RequestRecorder recorder(server, net);
    ASSERT_TRUE(recorder.started);
    EXPECT_TRUE(xtest::eventually([&] { recorder.poll(); return recorder.copies >= 20; }, 10000)) << "the ticker's steps copy nothing";
    recorder.stop();
    EXPECT_LT(recorder.widestPut, 150);
}

TEST_P(GameTest, TheHideKeyHidesAndShowsTheGame) {
    start(Picture::Shipped, desktopOptions(false));
    leaveTitle();
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 51; }, 10000));
    xtest::typeKey(server, XK_h);
    // Hiding shows differently on the two windows: the ball's shrinks to a pixel at most, while
    // the net's stops being viewable.
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000));
    // A fading compositor may still show the windows after their state has changed, so the screen
    // is polled separately.
    EXPECT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {}) == 0; }, 10000));
    xtest::typeKey(server, XK_h, true);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) == 51 && xtest::isViewable(server, net); }, 10000));
    xtest::typeKey(server, XK_F12);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(GameTest, AMissingOrDamagedPictureLeavesTheGameRunning) {
    for (Picture picture : {Picture::Missing, Picture::Garbage}) {
        SCOPED_TRACE(picture == Picture::Missing ? "missing" : "garbage");
        start(picture, "");
        leaveTitle();
        // The game settles on the screen after the title and runs on.
        EXPECT_TRUE(ballAtRest());
        EXPECT_TRUE(running());
        xtest::typeKey(server, XK_Escape);
        EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
        fs::remove_all(folder);
    }
}

// Stopped for five seconds (SIGSTOP, as a suspend stops it) just after a throw, the game goes on with the ball where
// it was: it keeps the height of its throw and comes to rest.
TEST_P(GameTest, AGameStoppedInFlightGoesOnWithTheBallWhereItWas) {
    startInPlay(desktopOptions(false));
    throwBall();
    usleep(150000);
    ASSERT_EQ(kill(game.pid, SIGSTOP), 0);
    usleep(5000000);
    const xtest::Box stoppedAt = xtest::windowBox(server, ball);
    ASSERT_EQ(kill(game.pid, SIGCONT), 0);
    int highest = stoppedAt.top;
    for (int look = 0; look < 150; ++look) {
        highest = std::min(highest, xtest::windowBox(server, ball).top);
        usleep(10000);
    }
    EXPECT_GE(highest, stoppedAt.top - 150) << "stopped at y " << stoppedAt.top << ", then up to y " << highest;
    EXPECT_TRUE(ballAtRest());
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, GameTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
