// The screen: the work area on one monitor, the cursor position and the still copy of the desktop for full-screen mode.
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <string_view>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool isEmpty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool contains(const platform::Rect& r, platform::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// While a button pressed on one of our windows is held, the server's implicit grab sends us every motion, so the
// last event tells where the pointer is without a round trip.
struct HeldPointer {
    bool held = false;
    int x = 0, y = 0;
};

HeldPointer heldPointer;

constexpr unsigned allButtons = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

unsigned maskOf(unsigned button) { return button >= Button1 && button <= Button5 ? Button1Mask << (button - Button1) : 0; }

platform::Point pointer() {
    if (heldPointer.held) return {heldPointer.x, heldPointer.y};
    Connection& c = connection();
    ::Window rootReturn, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned mask;
    XQueryPointer(c.display, c.root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

// The primary monitor, else the one holding the pointer, else the first; the whole screen without RandR.
platform::Rect chosenMonitor() {
    Connection& c = connection();
    platform::Rect screen{0, 0, c.screenWidth, c.screenHeight};
    int count = 0, event, error;
    if (!XRRQueryExtension(c.display, &event, &error)) return screen;
    XRRMonitorInfo* monitors = XRRGetMonitors(c.display, c.root, True, &count);
    std::vector<std::pair<platform::Rect, bool>> found;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        platform::Rect r = intersect({m.x, m.y, m.x + m.width, m.y + m.height}, screen);
        if (!isEmpty(r)) found.emplace_back(r, m.primary);
    }
    if (monitors) XRRFreeMonitors(monitors);
    if (found.empty()) return screen;
    for (auto& [r, primary] : found)
        if (primary) return r;
    platform::Point at = pointer();
    for (auto& [r, primary] : found)
        if (contains(r, at)) return r;
    return found.front().first;
}

// The desktop's work area for the current desktop; empty when it announces none.
platform::Rect announcedWorkArea() {
    Connection& c = connection();
    std::vector<long> areas = windowLongs(c.display, c.root, c.atoms.netWorkarea, XA_CARDINAL);
    std::vector<long> current = windowLongs(c.display, c.root, c.atoms.netCurrentDesktop, XA_CARDINAL);
    std::size_t desktop = current.empty() ? 0 : std::size_t(current[0]);
    if (areas.size() < 4 * (desktop + 1)) desktop = 0;
    if (areas.size() < 4) return {};
    const long* a = &areas[4 * desktop];
    return {int(a[0]), int(a[1]), int(a[0] + a[2]), int(a[1] + a[3])};
}

// A dock's strut reserves a band along one edge of the screen, over part of that edge.
void cutStrut(platform::Rect& area, const std::vector<long>& s) {
    Connection& c = connection();
    long left = s[0], right = s[1], top = s[2], bottom = s[3];
    bool partial = s.size() >= 12;
    auto across = [&](long from, long to, int low, int high) { return !partial || (from < high && to >= low); };
    if (left > 0 && across(partial ? s[4] : 0, partial ? s[5] : 0, area.top, area.bottom)) area.left = std::max(area.left, int(left));
    if (right > 0 && across(partial ? s[6] : 0, partial ? s[7] : 0, area.top, area.bottom))
        area.right = std::min(area.right, c.screenWidth - int(right));
    if (top > 0 && across(partial ? s[8] : 0, partial ? s[9] : 0, area.left, area.right)) area.top = std::max(area.top, int(top));
    if (bottom > 0 && across(partial ? s[10] : 0, partial ? s[11] : 0, area.left, area.right))
        area.bottom = std::min(area.bottom, c.screenHeight - int(bottom));
}

// Managers that announce no work area (i3) still leave their docks' struts on the dock windows, which may sit in a frame.
void cutStrutsUnder(platform::Rect& area, ::Window parent, int depth) {
    Connection& c = connection();
    ::Window rootReturn, parentReturn, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(c.display, parent, &rootReturn, &parentReturn, &children, &count)) return;
    Atom partial = XInternAtom(c.display, "_NET_WM_STRUT_PARTIAL", False), plain = XInternAtom(c.display, "_NET_WM_STRUT", False);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(c.display, children[i], &a) || a.map_state != IsViewable) continue;
        std::vector<long> strut = windowLongs(c.display, children[i], partial, XA_CARDINAL);
        if (strut.size() < 12) strut = windowLongs(c.display, children[i], plain, XA_CARDINAL);
        if (strut.size() >= 4) cutStrut(area, strut);
        if (depth > 1) cutStrutsUnder(area, children[i], depth - 1);
    }
    if (children) XFree(children);
}

platform::Rect findWorkArea() {
    platform::Rect monitor = chosenMonitor();
    platform::Rect announced = announcedWorkArea();
    if (!isEmpty(announced) && !isEmpty(intersect(monitor, announced))) return intersect(monitor, announced);
    // sway tells X programs nothing of its bars; its own socket does.
    platform::Rect sway = connection().xwayland ? swayWorkArea() : platform::Rect{};
    if (!isEmpty(sway) && !isEmpty(intersect(monitor, sway))) return intersect(monitor, sway);
    cutStrutsUnder(monitor, connection().root, 2);
    return monitor;
}

}  // namespace

void notePointerEvent(const XEvent& event) {
    if (event.type == ButtonPress && findWindow(event.xbutton.window)) heldPointer = {true, event.xbutton.x_root, event.xbutton.y_root};
    else if (event.type == MotionNotify && heldPointer.held) heldPointer = {true, event.xmotion.x_root, event.xmotion.y_root};
    else if (event.type == ButtonRelease && (event.xbutton.state & allButtons & ~maskOf(event.xbutton.button)) == 0) heldPointer.held = false;
}

// An unmapped window loses the grab without a release.
void forgetHeldPointer() { heldPointer.held = false; }

namespace {

// Found at the first ask and again when the screen or the announced work area changes; lives for the process.
struct KnownWorkArea {
    bool found = false;
    platform::Rect area;
};
KnownWorkArea known;

bool sameRect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The game lays its court out again for a new work area; a change of resolution may come before the window
// manager announces the new area, and both are looked at.
void followWorkArea(const XEvent& event) {
    const Connection& c = connection();
    const bool announced = event.type == PropertyNotify && event.xproperty.window == c.root &&
                           event.xproperty.atom == c.atoms.netWorkarea;
    if (!known.found || (!announced && !isScreenChange(event))) return;
    const platform::Rect area = findWorkArea();
    if (sameRect(area, known.area)) return;
    known.area = area;
    for (auto& w : allWindows())
        if (!w.destroyed && !w.internal && w.proc) platform::postMessage(&w, platform::WmDisplayChange, 0, 0);
}

}  // namespace

const platform::Rect& screenWorkArea() {
    if (!known.found) known = {true, findWorkArea()};
    return known.area;
}

platform::Point toScreen(int x, int y) {
    platform::DeviceScale scale = connection().scale;
    return {platform::toDevice(x, scale) + screenWorkArea().left, platform::toDevice(y, scale) + screenWorkArea().top};
}

int toProgram(int deviceOffset) { return platform::gamePixelAt(deviceOffset, connection().scale); }

// A change of resolution or monitors: reads and captures follow the new screen size.
void watchScreenChanges(Connection& c) {
    int error;
    if (!XRRQueryExtension(c.display, &c.randrEventBase, &error)) return;
    XRRSelectInput(c.display, c.root, RRScreenChangeNotifyMask);
}

// Newer XWayland servers announce an extension of their own; older ones only name their outputs after themselves.
bool isXWayland(Connection& c) {
    int opcode, event, error;
    if (XQueryExtension(c.display, "XWAYLAND", &opcode, &event, &error)) return true;
    if (!XRRQueryExtension(c.display, &event, &error)) return false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(c.display, c.root);
    bool found = false;
    for (int i = 0; resources && i < resources->noutput && !found; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(c.display, resources, resources->outputs[i]);
        found = output && std::string_view(output->name, std::size_t(output->nameLen)).starts_with("XWAYLAND");
        if (output) XRRFreeOutputInfo(output);
    }
    if (resources) XRRFreeScreenResources(resources);
    return found;
}

bool isScreenChange(const XEvent& event) {
    const Connection& c = connection();
    return c.randrEventBase >= 0 && event.type == c.randrEventBase + RRScreenChangeNotify;
}

bool handleScreenChange(XEvent& event) {
    Connection& c = connection();
    if (isScreenChange(event)) {
        XRRUpdateConfiguration(&event);
        c.screenWidth = DisplayWidth(c.display, c.screen);
        c.screenHeight = DisplayHeight(c.display, c.screen);
    }
    followWorkArea(event);
    return isScreenChange(event);
}

}  // namespace x11

namespace platform {

// The game's work area starts at (0, 0); the backend moves everything it places by the real area's origin. It is
// the program pixels the real area holds whole, so that nothing of ours reaches past it.
Rect workArea() {
    const Rect& area = x11::screenWorkArea();
    DeviceScale scale = x11::connection().scale;
    return {0, 0, gamePixelAt(area.right - area.left, scale), gamePixelAt(area.bottom - area.top, scale)};
}

Point cursorPos() {
    Point at = x11::pointer();
    return {x11::toProgram(at.x - x11::screenWorkArea().left), x11::toProgram(at.y - x11::screenWorkArea().top)};
}

void captureScreenInto(Window window) {
    if (!x11::isOurWindow(window)) return;
    x11::captureScreen(window);
}

// Under XWayland only the session's portal can copy the screen; asking it is the one way to learn whether it will.
bool screenCanBeFrozen() {
    const x11::Connection& c = x11::connection();
    std::vector<std::uint32_t> copy;
    return !c.xwayland || x11::copyScreenThroughPortal(c.screenWidth, c.screenHeight, copy);
}

}  // namespace platform
