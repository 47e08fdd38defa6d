// Another program's full-screen window with the focus (a game, a video): our windows get out of its way.
#include <X11/Xatom.h>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// What the desktop last said about the active window; lives for the process.
struct FullScreenWatch {
    Atom activeWindow = None, state = None, stateFullScreen = None;
    ::Window active = None;
    bool covering = false;
};

FullScreenWatch watch;

bool isOursOrNone(const Connection& c, ::Window window) {
    return window == None || window == c.root || findWindow(window) || window == c.helper || window == c.keyboard;
}

bool isShown(const Connection& c, ::Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(c.display, window, &attributes) && attributes.map_state == IsViewable;
}

bool activeIsFullScreen(const Connection& c) {
    if (isOursOrNone(c, watch.active) || !isShown(c, watch.active)) return false;
    for (long value : windowLongs(c.display, watch.active, watch.state, XA_ATOM))
        if (Atom(value) == watch.stateFullScreen) return true;
    return false;
}

// The state of the active window tells when it goes full screen without a change of focus.
void followActiveWindow(const Connection& c) {
    const std::vector<long> active = windowLongs(c.display, c.root, watch.activeWindow, XA_WINDOW);
    const ::Window now = active.empty() ? None : ::Window(active[0]);
    if (now == watch.active) return;
    if (!isOursOrNone(c, watch.active)) XSelectInput(c.display, watch.active, NoEventMask);
    watch.active = now;
    if (!isOursOrNone(c, now)) XSelectInput(c.display, now, PropertyChangeMask | StructureNotifyMask);
}

void tellOurWindows(bool covering) {
    for (auto& w : allWindows())
        if (!w.destroyed && !w.internal && w.proc)
            platform::postMessage(&w, platform::WmOtherFullScreen, covering ? 1 : 0, 0);
}

// A full-screen window can also stop covering by closing or minimising without the focus moving on.
bool mayChangeCovering(const Connection& c, const XEvent& event) {
    switch (event.type) {
    case PropertyNotify:
        return (event.xproperty.window == c.root && event.xproperty.atom == watch.activeWindow) ||
               (event.xproperty.window == watch.active && event.xproperty.atom == watch.state);
    case MapNotify: return event.xmap.window == watch.active;
    case UnmapNotify: return event.xunmap.window == watch.active;
    case DestroyNotify: return event.xdestroywindow.window == watch.active;
    default: return false;
    }
}

}  // namespace

void startFullScreenWatch(Connection& c) {
    watch.activeWindow = XInternAtom(c.display, "_NET_ACTIVE_WINDOW", False);
    watch.state = XInternAtom(c.display, "_NET_WM_STATE", False);
    watch.stateFullScreen = XInternAtom(c.display, "_NET_WM_STATE_FULLSCREEN", False);
    followActiveWindow(c);
    // A program that was full screen when the game started is the one that started it: nothing to give way to.
    watch.covering = activeIsFullScreen(c);
}

void watchFullScreen(const XEvent& event) {
    const Connection& c = connection();
    if (!mayChangeCovering(c, event)) return;
    followActiveWindow(c);
    const bool covering = activeIsFullScreen(c);
    if (covering == watch.covering) return;
    watch.covering = covering;
    tellOurWindows(covering);
}

}  // namespace x11
