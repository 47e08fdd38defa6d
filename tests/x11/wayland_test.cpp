// The game in a Wayland session through XWayland: the keyboard follows the player's clicks between it and another
// program, the hide shortcut works from that program, and the game's keyboard window leaves no trace on the screen.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "tests/x11/game_fixture.h"
#include "tests/x11/xserver.h"

namespace {

using namespace gametest;
using xtest::Environment;

// Managed windows sit in their window manager's frames, below the root's children.
::Window findNamed(Display* display, ::Window parent, const std::string& name, int depth) {
    ::Window rootReturn, parentReturn, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title && name == title) found = children[i];
        if (title) XFree(title);
        if (!found && depth > 1) found = findNamed(display, children[i], name, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

xtest::Box onScreen(xtest::Server& server, ::Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(server.display, window, &a);
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(server.display, window, DefaultRootWindow(server.display), 0, 0, &x, &y, &child);
    return {x, y, x + a.width, y + a.height};
}

// The root's child that holds the window: its manager's frame, title bar and all, where it draws one.
::Window frameOf(Display* display, ::Window window) {
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

std::string focusName(xtest::Server& server) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(server.display, &focus, &revert);
    char* title = nullptr;
    std::string name = XFetchName(server.display, focus, &title) && title ? title : "";
    if (title) XFree(title);
    return name;
}

void typeLine(xtest::Server& server, const std::string& text) {
    for (char ch : text) xtest::typeKey(server, XStringToKeysym(std::string(1, ch).c_str()));
    xtest::typeKey(server, XK_Return);
}

class WaylandSessionTest : public GameFixture<Environment> {
protected:
    void startDesktop() override { ASSERT_TRUE(xtest::startServer(server, 1024, 768, GetParam())) << server.failure; }
    void TearDown() override {
        xtest::stopChild(typing);
        GameFixture<Environment>::TearDown();
    }

    // A terminal that writes what is typed into it to a file, as the player's other program.
    ::Window startTypingProgram() {
        fs::create_directories(folder);
        typing = xtest::startChild(server, {"xterm", "-T", "typing", "-geometry", "30x5", "-e", "sh", "-c", "cat > typed"}, {},
                                   folder.string());
        ::Window window = 0;
        xtest::eventually([&] { return (window = findNamed(server.display, DefaultRootWindow(server.display), "typing", 2)) != 0; }, 10000);
        return window;
    }
    std::string typed() { return contentsOf(folder / "typed"); }

    xtest::Child typing;
};

TEST_P(WaylandSessionTest, TheKeyboardFollowsTheClicksBetweenTheGameAndAnotherProgram) {
    ::Window terminal = startTypingProgram();
    ASSERT_NE(terminal, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return focusName(server) == "typing"; }, 10000)) << "the keyboard is at " << focusName(server);
    // kwin gives XWayland the seat's keyboard a moment after the X focus moves, and keys typed in between are lost:
    // the first line is typed again until the terminal has it.
    ASSERT_TRUE(xtest::eventually([&] {
        typeLine(server, "one");
        return xtest::eventually([&] { return typed().ends_with("one\n"); }, 1500);
    }, 12000)) << typed();
    const std::string first = typed();

    start(Picture::Missing, desktopOptions(false));
    ASSERT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {onScreen(server, terminal)}) > 0; }, 10000))
        << "the title does not show on the screen";
    leaveTitle();
    net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
    ASSERT_NE(net, 0u);
    ASSERT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000));
    ASSERT_TRUE(ballAtRest());
    xtest::Box terminalBox = onScreen(server, terminal), frame = onScreen(server, frameOf(server.display, terminal));
    std::vector<xtest::Box> ours = {xtest::windowBox(server, ball), xtest::windowBox(server, net)};
    EXPECT_TRUE(xtest::eventually([&] {
        std::vector<xtest::Box> shown = ours;
        shown.push_back({frame.left - 40, frame.top - 40, frame.right + 40, frame.bottom + 40});
        return xtest::differencesOutside(xtest::screenshot(server), shown) == 0;
    }, 5000)) << "pixels off the desktop outside the game's windows and the terminal";

    // Off the output's middle, where sway floats the game's keyboard window.
    xtest::click(server, terminalBox.left + (terminalBox.right - terminalBox.left) / 4, (terminalBox.top + terminalBox.bottom) / 2, 1);
    EXPECT_TRUE(xtest::eventually([&] { return focusName(server) == "typing"; }, 10000)) << "the keyboard is at " << focusName(server);
    typeLine(server, "two");
    EXPECT_TRUE(xtest::eventually([&] { return typed() == first + "two\n"; }, 10000)) << typed();
    EXPECT_TRUE(inPlay()) << "the game took keys typed into the terminal";
    xtest::typeKeyWith(server, XK_h, {XK_Control_L, XK_Alt_L});
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000)) << "the shortcut did not hide";
    xtest::typeKeyWith(server, XK_h, {XK_Control_L, XK_Alt_L});
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "the shortcut did not show the game again";
    EXPECT_EQ(focusName(server), "typing") << "the shortcut took the keyboard from the terminal";

    ASSERT_TRUE(ballAtRest());
    xtest::Box b = xtest::windowBox(server, ball);
    ASSERT_TRUE(xtest::eventually([&] { return xtest::differencesOutside(xtest::screenshot(server), {terminalBox}) > 0; }, 10000))
        << "the game shown again by the shortcut does not show on the screen";
    clickOnBall((b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
    EXPECT_TRUE(xtest::eventually([&] { return focusName(server) == "Swishbox keyboard"; }, 10000)) << "the keyboard is at " << focusName(server);
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 10000)) << "the hide key did not hide";
    xtest::typeKey(server, XK_h);
    EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "the hide key did not show the game again";
    EXPECT_EQ(typed(), first + "two\n");
    ASSERT_TRUE(ballAtRest());
    xtest::typeKey(server, XK_Escape);
    EXPECT_EQ(xtest::waitForExit(game, 10000), 0);
}

// XWayland's root holds no other program's pixels: FREEZE BACKGROUND cannot show a still copy, says so and stays off.
TEST_P(WaylandSessionTest, FreezeBackgroundSaysItCannotAndStaysOff) {
    constexpr int optionsRowY = 67, quitRowY = 227, freezeRowY = 117, switchX = 200, okX = 105, okY = 262;
    constexpr std::size_t freezeField = 133;
    startInPlay(desktopOptions(false));
    clickIn(openTopPage(), 80, optionsRowY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) != 160 || height(ball) != 300; }, 10000)) << "no options page";
    xtest::Box page = xtest::windowBox(server, ball);
    xtest::Shot before = xtest::screenshot(server);
    clickIn(page, switchX, freezeRowY);
    // The warning box stands at (10, 100) of the page for three seconds, framed by rings five pixels wide.
    int x = page.left + 12, y = page.top + 130;
    EXPECT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(x, y) != before.at(x, y); }, 3000)) << "no warning shown";
    usleep(3500000);
    clickIn(page, okX, okY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 160 && height(ball) == 300; }, 10000)) << "the top page did not come back";
    clickIn(xtest::windowBox(server, ball), 80, quitRowY);
    ASSERT_EQ(xtest::waitForExit(game, 10000), 0);
    std::string saved = contentsOf(optionsFile());
    ASSERT_GT(saved.size(), freezeField + 5);
    EXPECT_EQ(saved.substr(freezeField, 5), "00000") << "FREEZE BACKGROUND was turned on";
}

// A player's quick flick: the pointer leaves the small ball window at its first move. The game must still have the
// pointer until the button goes up, carry the ball there and throw it.
TEST_P(WaylandSessionTest, AQuickFlickCarriesTheBallAndThrowsIt) {
    startInPlay(desktopOptions(false));
    xtest::Box b = xtest::windowBox(server, ball);
    int x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    xtest::movePointer(server, x + 1, y);
    xtest::movePointer(server, x, y);
    usleep(100000);
    xtest::pressButton(server, 1, true);
    usleep(50000);
    const int dx = x < server.width / 2 ? 45 : -45;   // up and towards the middle, staying on the screen
    for (int step = 1; step <= 5; ++step) {
        xtest::movePointer(server, x + dx * step, y - 40 * step);
        usleep(16000);
    }
    xtest::pressButton(server, 1, false);
    int farthest = 0;
    xtest::eventually([&] {
        xtest::Box now = xtest::windowBox(server, ball);
        farthest = std::max(farthest, std::abs(now.left - b.left) + std::abs(now.top - b.top));
        return farthest > 250;
    }, 3000);
    EXPECT_GT(farthest, 250) << "the ball was left behind where the drag began";
    ASSERT_TRUE(ballAtRest());
    expectOnlyTheRestingBallAndNetShow();
}

// sway announces no work area to X programs; the game asks sway itself and keeps the court above the bar.
using SwayBarTest = WaylandSessionTest;

TEST_P(SwayBarTest, TheCourtStaysAboveTheBar) {
    startInPlay(desktopOptions(false));
    const int barTop = server.height - xtest::swayBarHeight;
    EXPECT_NEAR(xtest::windowBox(server, ball).bottom, barTop, 1) << "the ball does not rest on the bar's top";
    EXPECT_LE(xtest::windowBox(server, net).bottom, barTop) << "the net stands over the bar";
    xtest::Box b = xtest::windowBox(server, ball), n = xtest::windowBox(server, net);
    EXPECT_EQ(xtest::differencesOutside(xtest::screenshot(server), {b, n, server.bar}), 0) << "pixels off the desktop";
}

INSTANTIATE_TEST_SUITE_P(Desktops, SwayBarTest, ::testing::Values(Environment::SwayWithBar),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

INSTANTIATE_TEST_SUITE_P(Desktops, WaylandSessionTest, ::testing::ValuesIn(xtest::waylandEnvironments),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

}  // namespace
