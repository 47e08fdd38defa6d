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
    // A window that goes away during the walk makes the query fail; it counts as not found and the
    // search goes on with its siblings.
    if (!XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title && name == title) found = children[i];
        if (title) XFree(title);
        // The depth counts the levels still to be searched: with 2, as for the terminal, the
        // root's children and their children are looked at. That covers a window standing on the
        // root as well as one inside a frame.
        if (!found && depth > 1) found = findNamed(display, children[i], name, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

// A framed window's attributes give its place within the frame, so its corner is translated to the
// root's coordinates here. xtest::windowBox takes the attributes as they are and suits only
// children of the root.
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

// A focus on no window or on an untitled one gives an empty name: XFetchName fails, and the error
// handler that the server's start installs swallows the X error.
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
    // A letter is its own keysym name, so a string of one character finds the key. Spaces and
    // punctuation have longer names, such as "space", and would not be found this way.
    for (char ch : text) xtest::typeKey(server, XStringToKeysym(std::string(1, ch).c_str()));
    // The terminal hands a line to cat only on Return, so nothing reaches the file before this
    // key.
    xtest::typeKey(server, XK_Return);
}

class WaylandSessionTest : public GameFixture<Environment> {
protected:
    void startDesktop() override { ASSERT_TRUE(xtest::startServer(server, 1024, 768, GetParam())) << server.failure; }
    void TearDown() override {
        // The terminal belongs to this class, so the base class cannot stop it; it is ended before
        // the base clears up.
        xtest::stopChild(typing);
        GameFixture<Environment>::TearDown();
    }

    // A terminal that writes what is typed into it to a file, as the player's other program.
    ::Window startTypingProgram() {
        // The folder has to exist before the start, since the child changes into it and the shell
        // creates "typed" relative to it.
        fs::create_directories(folder);
        typing = xtest::startChild(server, {"xterm", "-T", "typing", "-geometry", "30x5", "-e", "sh", "-c", "cat > typed"}, {},
                                   folder.string());
        ::Window window = 0;
        // The lambda leaves its last find in the variable outside, so running out of time returns
        // 0, which the caller has to check.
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
    // mutter, like kwin, hands XWayland the seat's keyboard a moment after the X focus moves, and drops a key
    // typed in between: the key is typed again while the game stays shown (never once it has hidden).
    EXPECT_TRUE(xtest::eventually([&] {
        xtest::typeKey(server, XK_h);
        return xtest::eventually([&] { return width(ball) <= 1 && !xtest::isViewable(server, net); }, 3000);
    }, 10000)) << "the hide key did not hide";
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

// Options as desktopOptions, with FREEZE BACKGROUND as given and no shot zone, whose lines would cross the court.
std::string freezeOptions(bool freeze) {
    constexpr std::size_t shotZoneField = 123, freezeField = 133;
    std::string file = desktopOptions(false);
    file.replace(shotZoneField, 5, "00000");
    file.replace(freezeField, 5, freeze ? "00001" : "00000");
    return file;
}

// An override-redirect window over everything, once the screen shows it: a frame drawn after every earlier change.
::Window showMarker(xtest::Server& server, const xtest::Box& box) {
    constexpr std::uint32_t red = 0xFF0000;
    Display* d = server.display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = red;
    ::Window window = XCreateWindow(d, DefaultRootWindow(d), box.left, box.top, unsigned(box.right - box.left), unsigned(box.bottom - box.top),
                                    0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, window);
    XSync(d, False);
    EXPECT_TRUE(xtest::eventually([&] {
        XClearWindow(d, window);
        XSync(d, False);
        return xtest::screenshot(server).at(box.left + 1, box.top + 1) == red;
    }, 10000)) << "the marker does not show";
    return window;
}

// sway's screenshot portal on the test's own session bus.
class ScreenshotPortalTest : public WaylandSessionTest {
protected:
    void startDesktop() override {
        WaylandSessionTest::startDesktop();
        ASSERT_TRUE(xtest::startScreenshotPortal(server, false)) << server.failure;
    }

    // The court covers the work area over a still copy of the desktop: the window that stood beneath it when it was
    // copied comes to show there once it is gone, and the desktop picture around it. A live court never can, as the
    // marker shows only once the compositor has drawn the screen without the window.
    void expectTheCourtToKeep(::Window beneath, const xtest::Box& box, std::uint32_t colour) {
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == server.width && height(ball) == server.height; }, 15000))
            << "the court does not cover the screen";
        XDestroyWindow(server.display, beneath);
        XSync(server.display, False);
        ::Window marker = showMarker(server, {box.right + 40, box.top, box.right + 60, box.top + 20});
        int wrong = 0;
        EXPECT_TRUE(xtest::eventually([&] {
            xtest::Shot shot = xtest::screenshot(server);
            wrong = 0;
            for (int y = box.top - 20; y < box.bottom + 20; ++y)
                for (int x = box.left - 20; x < box.right + 20; ++x)
                    if (!shot.hidden(x, y)) wrong += shot.at(x, y) != (box.contains(x, y) ? colour : shot.shown(xtest::desktopPixel(x, y)));
            return wrong == 0;
        }, 10000)) << wrong << " pixels show the desktop as it is now, not as it was";
        XDestroyWindow(server.display, marker);
        XSync(server.display, False);
    }
};

TEST_P(ScreenshotPortalTest, FreezeBackgroundShowsTheDesktopAsItWasBeneathTheCourt) {
    constexpr int optionsRowY = 67, resumeRowY = 267, freezeRowY = 117, switchX = 200, okX = 105, okY = 262;
    const xtest::Box box = {100, 80, 260, 200};
    // Saved on in an X11 session, the option holds from the start.
    ::Window beneath = xtest::openWindowBeneath(server, box, 0x3060C0);
    start(Picture::Missing, freezeOptions(true));
    leaveTitle();
    expectTheCourtToKeep(beneath, box, 0x3060C0);
    xtest::typeKey(server, XK_Escape);
    ASSERT_EQ(xtest::waitForExit(game, 10000), 0);

    // Turned on in the options, it asks the portal then, and the court comes over a new copy.
    beneath = xtest::openWindowBeneath(server, box, 0xC08020);
    startInPlay(freezeOptions(false));
    clickIn(openTopPage(), 80, optionsRowY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) != 160 || height(ball) != 300; }, 10000)) << "no options page";
    xtest::Box page = xtest::windowBox(server, ball);
    const int lampX = page.left + 18, lampY = page.top + 118;   // the middle of its lamp
    const std::uint32_t dark = xtest::screenshot(server).at(lampX, lampY);
    clickIn(page, switchX, freezeRowY);
    EXPECT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(lampX, lampY) != dark; }, 10000)) << "the lamp stays dark";
    clickIn(page, okX, okY);
    ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 160 && height(ball) == 300; }, 10000)) << "the top page did not come back";
    clickIn(xtest::windowBox(server, ball), 80, resumeRowY);
    expectTheCourtToKeep(beneath, box, 0xC08020);
    xtest::typeKey(server, XK_Escape);
    ASSERT_EQ(xtest::waitForExit(game, 10000), 0);
    EXPECT_EQ(contentsOf(optionsFile()).substr(133, 5), "00001");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenshotPortalTest, ::testing::Values(Environment::Sway),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

// No copy to be had: an options file with FREEZE BACKGROUND on, saved where the desktop could be copied, says once
// that it cannot be here and plays on the live desktop; the file keeps the option for the next session.
class NoScreenCopyTest : public WaylandSessionTest {
protected:
    void expectFreezeHeldBackOnceAndKept() {
        constexpr std::uint32_t panel = 0xFFFFF6;
        start(Picture::Missing, freezeOptions(true));
        ASSERT_TRUE(xtest::eventually([&] { return width(ball) == 546; }, 10000)) << "no title";
        xtest::Box title = xtest::windowBox(server, ball);
        // The warning box stands at (10, 100) of the title until the player leaves it.
        EXPECT_TRUE(xtest::eventually([&] { return xtest::screenshot(server).at(title.left + 120, title.top + 152) == panel; }, 10000))
            << "no warning shown";
        leaveTitle();
        net = xtest::findWindowNamed(server, "Swishbox Net", 10000);
        ASSERT_NE(net, 0u);
        EXPECT_TRUE(xtest::eventually([&] { return inPlay(); }, 10000)) << "the game does not play on the desktop";
        ASSERT_TRUE(ballAtRest());
        xtest::typeKey(server, XK_Escape);
        ASSERT_EQ(xtest::waitForExit(game, 10000), 0);
        EXPECT_EQ(contentsOf(optionsFile()).substr(133, 5), "00001") << "the player's FREEZE BACKGROUND was written off";
    }
};

// The session's programs reach no bus.
using NoScreenshotPortalTest = NoScreenCopyTest;

TEST_P(NoScreenshotPortalTest, AFileWithFreezeOnSaysItCannotOnceAndKeepsTheFile) { expectFreezeHeldBackOnceAndKept(); }

// The portal answers, and with a failure: its shot could not be taken.
class RefusingScreenshotPortalTest : public NoScreenCopyTest {
protected:
    void startDesktop() override {
        NoScreenCopyTest::startDesktop();
        ASSERT_TRUE(xtest::startScreenshotPortal(server, true)) << server.failure;
    }
};

TEST_P(RefusingScreenshotPortalTest, AFileWithFreezeOnSaysItCannotOnceAndKeepsTheFile) { expectFreezeHeldBackOnceAndKept(); }

INSTANTIATE_TEST_SUITE_P(Desktops, NoScreenshotPortalTest, ::testing::Values(Environment::Sway),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Desktops, RefusingScreenshotPortalTest, ::testing::Values(Environment::Sway),
                         [](const auto& info) { return std::string(xtest::environmentName(info.param)); });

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
