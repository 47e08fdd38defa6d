// Another program going full screen under a real window manager: the game hides and comes back, unless the player hid it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <thread>

#include "tests/x11/game_fixture.h"

namespace {

using gametest::GameTest;

// Runs the game beside a full-screen xterm under Openbox and checks that the game gives way and
// returns. The tests bring the game into play first, then start the viewer, whose process is kept
// in a member so that teardown can stop it. The window manager's properties on the root and on the
// active window tell when the xterm is full screen, and a message to the root asks for that state
// to change. The game's side is judged only by its windows: the ball's width and whether the net
// is viewable.
class OtherFullScreenTest : public GameTest {
protected:
    void startDesktop() override {
        ASSERT_TRUE(xtest::startServer(server, 1024, 768, xtest::Environment::Openbox)) << server.failure;
    }
    void TearDown() override {
        // Both test bodies stop the viewer themselves; this call covers a test that ended early at
        // a failed assertion.
        xtest::stopChild(viewer);
        GameTest::TearDown();
    }

    void startFullScreenViewer() {
        viewer = xtest::startChild(server, {"xterm", "-fullscreen"}, {}, "");
        ASSERT_TRUE(xtest::eventually([&] { return activeWindow() != None && activeIsFullScreen(); }, 10000))
            << "the xterm did not become the active full-screen window";
    }

    ::Window activeWindow() {
        // A missing property gives an empty list, so None here means that no window manager has
        // named an active window yet.
        std::vector<unsigned long> active = property(server.display, DefaultRootWindow(server.display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.empty() ? None : ::Window(active[0]);
    }
    bool activeIsFullScreen() {
        const Atom fullScreen = XInternAtom(server.display, "_NET_WM_STATE_FULLSCREEN", False);
        // The state property is a list of atoms, since a window can be in several states at once.
        // With no active window the list is empty and the answer is false.
        for (unsigned long state : property(server.display, activeWindow(), "_NET_WM_STATE", XA_ATOM))
            if (state == fullScreen) return true;
        return false;
    }
    // As a program or a key binding asks the window manager to change a window's full-screen state.
    void setViewerFullScreen(bool on) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = activeWindow();
        event.xclient.message_type = XInternAtom(server.display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        // By the window manager convention 1 adds the state and 0 removes it; the 1 in the fourth
        // slot marks the request as coming from an ordinary application.
        event.xclient.data.l[0] = on ? 1 : 0;
        event.xclient.data.l[1] = long(XInternAtom(server.display, "_NET_WM_STATE_FULLSCREEN", False));
        event.xclient.data.l[3] = 1;
        // The request goes to the root with the substructure masks, because that is where a window
        // manager listens; sent to the xterm itself it would change nothing.
        XSendEvent(server.display, DefaultRootWindow(server.display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(server.display);
    }
    // Hiding shrinks the ball's window to one pixel but takes the net's off the screen. Half-way
    // through neither this nor its counterpart holds, so each must be waited for.
    bool hidden() { return width(ball) == 1 && !xtest::isViewable(server, net); }
    bool shown() { return width(ball) > 1 && xtest::isViewable(server, net); }

    static std::vector<unsigned long> property(Display* display, ::Window window, const char* name, Atom type) {
        Atom actual;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (window && XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 32, False, type, &actual,
                                         &format, &count, &after, &data) == Success && data && format == 32) {
            // Xlib hands over 32-bit items as an array of long, which is 8 bytes wide on 64-bit
            // Linux, so reading them as 32-bit integers would split each value.
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        if (data) XFree(data);
        return values;
    }

    xtest::Child viewer;
};

TEST_P(OtherFullScreenTest, TheGameGivesWayWhileAnotherProgramIsFullScreenAndComesBack) {
    startInPlay(gametest::desktopOptions(false));
    startFullScreenViewer();
    EXPECT_TRUE(xtest::eventually([&] { return hidden(); }, 5000)) << "still shown over the full-screen xterm";

    setViewerFullScreen(false);
    EXPECT_TRUE(xtest::eventually([&] { return shown(); }, 5000)) << "not back once the xterm left full screen";

    setViewerFullScreen(true);
    EXPECT_TRUE(xtest::eventually([&] { return hidden(); }, 5000));
    // The xterm ends while still full screen, so this return must come from its window vanishing,
    // not from a state change.
    xtest::stopChild(viewer);
    EXPECT_TRUE(xtest::eventually([&] { return shown(); }, 5000)) << "not back once the xterm was gone";
    EXPECT_TRUE(running());
}

TEST_P(OtherFullScreenTest, AGameThePlayerHidStaysHidden) {
    startInPlay(gametest::desktopOptions(false));
    xtest::typeKey(server, 'h');
    // The game must be hidden before the viewer starts, or the viewer could be what hid it.
    ASSERT_TRUE(xtest::eventually([&] { return hidden(); }, 5000));
    startFullScreenViewer();
    xtest::stopChild(viewer);
    // Nothing is to happen, so only a wait can show it; the game answers a change within a few frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(running());
}

// One value is enough, as the desktop set up here does not depend on the parameter.
INSTANTIATE_TEST_SUITE_P(Openbox, OtherFullScreenTest, ::testing::Values(false));

}  // namespace
