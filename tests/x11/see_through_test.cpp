// What is not the ball or the net is not ours: windows of other programs show and take clicks through the clear parts.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;

// No pixel of the desktop picture, the ball or the net has these colours.
constexpr std::uint32_t green = 0x00C000, blue = 0x0000C0;

class SeeThroughTest : public GameTest {
protected:
    // Another program's window, opened beneath ours after the game drew, as a window manager places a new window
    // under override-redirect ones: nothing of ours is exposed by it.
    ::Window openWindowOver(const xtest::Box& box, std::uint32_t colour) {
        Display* d = server.display;
        ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), box.left, box.top, unsigned(box.right - box.left),
                                         unsigned(box.bottom - box.top), 0, 0, colour);
        XSelectInput(d, w, ButtonPressMask);
        XLowerWindow(d, w);
        XMapWindow(d, w);
        XSync(d, False);
        return w;
    }

    int pressesOn(::Window w) {
        XSync(server.display, False);
        int count = 0;
        XEvent event;
        while (XCheckTypedWindowEvent(server.display, w, ButtonPress, &event)) ++count;
        return count;
    }

    // A point of `box` whose neighbours all show `colour`: a see-through spot well inside.
    bool findSpot(const xtest::Shot& shot, const xtest::Box& box, std::uint32_t colour, int& x, int& y) {
        for (y = box.top + 3; y < box.bottom - 3; ++y)
            for (x = box.left + 3; x < box.right - 3; ++x) {
                bool all = true;
                for (int dy = -3; dy <= 3 && all; ++dy)
                    for (int dx = -3; dx <= 3 && all; ++dx) all = shot.at(x + dx, y + dy) == colour;
                if (all) return true;
            }
        return false;
    }
};

TEST_P(SeeThroughTest, AWindowOpenedUnderTheNetShowsThroughItAndTakesTheClicksThere) {
    startInPlay(desktopOptions(false));
    const xtest::Box netBox = xtest::windowBox(server, net);
    ::Window other = openWindowOver(netBox, green);
    sleep(5);
    xtest::Shot shot = xtest::screenshot(server);
    int stale = 0, through = 0;
    for (int y = netBox.top; y < netBox.bottom; ++y)
        for (int x = netBox.left; x < netBox.right; ++x) {
            stale += shot.at(x, y) == xtest::desktopPixel(x, y);
            through += shot.at(x, y) == green;
        }
    EXPECT_EQ(stale, 0) << "pixels of the old desktop over the new window";
    EXPECT_GT(through, (netBox.right - netBox.left) * (netBox.bottom - netBox.top) / 4);
    int x = 0, y = 0;
    ASSERT_TRUE(findSpot(shot, netBox, green, x, y));
    xtest::click(server, x, y, 1);
    int presses = 0;
    xtest::eventually([&] { return (presses += pressesOn(other)) >= 1; }, 3000);
    EXPECT_EQ(presses, 1) << "at " << x << "," << y;
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

TEST_P(SeeThroughTest, AClickOnTheRestingBallsCornerReachesTheWindowBeneathAndLeavesTheBallAlone) {
    startInPlay(desktopOptions(false));
    const xtest::Box ballBox = xtest::windowBox(server, ball);
    ::Window other = openWindowOver(ballBox, blue);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(ballBox.left + 1, ballBox.top + 1) == blue; }, 5000));
    xtest::click(server, ballBox.left + 2, ballBox.top + 2, 1);
    xtest::click(server, ballBox.right - 3, ballBox.bottom - 3, 1);
    int presses = 0;
    xtest::eventually([&] { return (presses += pressesOn(other)) >= 2; }, 3000);
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(ballAtRest());
    EXPECT_EQ(xtest::windowBox(server, ball), ballBox) << "the ball took a click meant for the window beneath";
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SeeThroughTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Composited" : "Plain"; });

}  // namespace
