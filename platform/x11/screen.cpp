// The screen: the work area, the cursor position and the still copy of the desktop for full-screen mode.
#include <X11/Xatom.h>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

std::vector<long> cardinals(::Window xid, Atom property) {
    Connection& c = connection();
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(c.display, xid, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
}

// While a button pressed on one of our windows is held, the server's implicit grab sends us every motion, so the
// last event tells where the pointer is without a round trip.
struct HeldPointer {
    bool held = false;
    int x = 0, y = 0;
};

HeldPointer heldPointer;

constexpr unsigned allButtons = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

unsigned maskOf(unsigned button) { return button >= Button1 && button <= Button5 ? Button1Mask << (button - Button1) : 0; }

}  // namespace

void notePointerEvent(const XEvent& event) {
    if (event.type == ButtonPress && findWindow(event.xbutton.window)) heldPointer = {true, event.xbutton.x_root, event.xbutton.y_root};
    else if (event.type == MotionNotify && heldPointer.held) heldPointer = {true, event.xmotion.x_root, event.xmotion.y_root};
    else if (event.type == ButtonRelease && (event.xbutton.state & allButtons & ~maskOf(event.xbutton.button)) == 0) heldPointer.held = false;
}

// An unmapped window loses the grab without a release.
void forgetHeldPointer() { heldPointer.held = false; }

}  // namespace x11

namespace platform {

// The desktop's work area (panels left out) where the desktop says so, else the whole screen.
Rect workArea() {
    x11::Connection& c = x11::connection();
    Rect screen{0, 0, c.screenWidth, c.screenHeight};
    std::vector<long> areas = x11::cardinals(c.root, c.atoms.netWorkarea);
    std::vector<long> current = x11::cardinals(c.root, c.atoms.netCurrentDesktop);
    std::size_t desktop = current.empty() ? 0 : std::size_t(current[0]);
    if (areas.size() < 4 * (desktop + 1)) desktop = 0;
    if (areas.size() < 4) return screen;
    const long* a = &areas[4 * desktop];
    if (a[2] <= 0 || a[3] <= 0) return screen;
    return {int(a[0]), int(a[1]), int(a[0] + a[2]), int(a[1] + a[3])};
}

Point cursorPos() {
    if (x11::heldPointer.held) return {x11::heldPointer.x, x11::heldPointer.y};
    x11::Connection& c = x11::connection();
    ::Window rootReturn, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned mask;
    XQueryPointer(c.display, c.root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

void captureScreenInto(Window window) {
    if (!x11::isOurWindow(window)) return;
    x11::captureScreen(window);
}

}  // namespace platform
