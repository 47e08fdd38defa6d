// The pointer cover: under wlroots, a clear window over the whole screen while the pointer is over our main window.
#include <X11/Xatom.h>

#include <algorithm>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// sway follows a press on an override-redirect window with the pointer only while it stays over that window, and
// XWayland lets go of every held button when the pointer enters another of its windows: a quick drag would leave the
// ball behind. So the pointer is over the cover before any press on our windows and stays on it for the whole drag.
// A drag-and-drop window is one to which sway gives no keyboard; a clear one shows nothing.
::Window makeCover(Connection& c) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    a.background_pixel = 0;
    a.border_pixel = 0;
    a.colormap = c.colormap;
    ::Window xid = XCreateWindow(c.display, c.root, 0, 0, unsigned(c.screenWidth), unsigned(c.screenHeight), 0, c.depth, InputOutput,
                                 c.visual, CWOverrideRedirect | CWEventMask | CWBackPixel | CWBorderPixel | CWColormap, &a);
    XStoreName(c.display, xid, "Swishbox pointer");
    Atom dnd = XInternAtom(c.display, "_NET_WM_WINDOW_TYPE_DND", False);
    XChangeProperty(c.display, xid, XInternAtom(c.display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dnd), 1);
    return xid;
}

// Over a part of the program's main window (the one drags start on) that takes clicks, as its input shape says.
bool overMainWindow(int rootX, int rootY) {
    for (const auto& w : allWindows()) {
        if (w.destroyed || !w.mapped || !w.shapeSent || w.internal || w.style != platform::WindowStyle::Popup) continue;
        const int x = rootX - w.frame.left, y = rootY - w.frame.top;
        if (std::any_of(w.sentShape.begin(), w.sentShape.end(), [&](const XRectangle& r) {
                return x >= r.x && x < r.x + int(r.width) && y >= r.y && y < r.y + int(r.height);
            }))
            return true;
    }
    return false;
}

bool covered = false;   // lives for the process

}  // namespace

::Window shownPointerCover() { return covered ? connection().pointerCover : 0; }

void followPointer(int rootX, int rootY, unsigned state) {
    Connection& c = connection();
    if (!c.wlroots) return;
    const bool wanted = (state & (Button1Mask | Button2Mask | Button3Mask)) != 0 || overMainWindow(rootX, rootY);
    if (wanted == covered) return;
    covered = wanted;
    if (!wanted) {
        XUnmapWindow(c.display, c.pointerCover);
        return;
    }
    if (!c.pointerCover) {
        c.pointerCover = makeCover(c);
        applyCursorTo(c.pointerCover);
    }
    XMoveResizeWindow(c.display, c.pointerCover, 0, 0, unsigned(c.screenWidth), unsigned(c.screenHeight));
    XMapWindow(c.display, c.pointerCover);
    restackOurWindows();
}

}  // namespace x11
