// The X connection: opened once, the display mode chosen, the shared atoms, visual, colormap and helper windows.
#include "platform/x11/x11.h"

#include <X11/XKBlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace x11 {

namespace {

int lastError = 0;

// A failed request (a window that went away, an off-screen read) must never end the program.
int ignoreError(::Display*, XErrorEvent* error) {
    lastError = error->error_code;
    return 0;
}

Atom atom(::Display* display, const char* name) { return XInternAtom(display, name, False); }

// One round trip for them all, as each costs the start a wait on the server.
void internAtoms(Connection& c) {
    Atoms& a = c.atoms;
    Atom* const targets[] = {&a.clipboard, &a.targets, &a.utf8String, &a.text, &a.netWmIcon,
                             &a.netWorkarea, &a.netCurrentDesktop, &a.netWmName, &a.netWmPid, &a.comptonShadow};
    char* names[] = {const_cast<char*>("CLIPBOARD"), const_cast<char*>("TARGETS"), const_cast<char*>("UTF8_STRING"),
                     const_cast<char*>("TEXT"), const_cast<char*>("_NET_WM_ICON"), const_cast<char*>("_NET_WORKAREA"),
                     const_cast<char*>("_NET_CURRENT_DESKTOP"), const_cast<char*>("_NET_WM_NAME"),
                     const_cast<char*>("_NET_WM_PID"), const_cast<char*>("_COMPTON_SHADOW")};
    constexpr int count = int(sizeof names / sizeof names[0]);
    static_assert(count == int(sizeof targets / sizeof targets[0]));
    Atom found[count] = {};
    XInternAtoms(c.display, names, count, False, found);
    for (int i = 0; i < count; ++i) *targets[i] = found[i];
}

bool compositorRunning(const Connection& c) {
    std::string name = "_NET_WM_CM_S" + std::to_string(c.screen);
    return XGetSelectionOwner(c.display, atom(c.display, name.c_str())) != None;
}

// Composited desktops show an unpainted window as black, so there our windows carry alpha of their own.
void chooseVisual(Connection& c) {
    XVisualInfo info;
    c.rootLayout = layoutOf(c.display, DefaultVisual(c.display, c.screen), DefaultDepth(c.display, c.screen));
    if (c.composited && XMatchVisualInfo(c.display, c.screen, 32, TrueColor, &info)) {
        c.visual = info.visual;
        c.depth = 32;
        c.colormap = XCreateColormap(c.display, c.root, info.visual, AllocNone);
        c.layout = layoutOf(c.display, c.visual, c.depth);
        return;
    }
    c.composited = false;
    info = drawableVisual(c.display, c.screen);
    c.visual = info.visual;
    c.depth = info.depth;
    c.colormap = info.visual == DefaultVisual(c.display, c.screen) ? DefaultColormap(c.display, c.screen)
                                                                  : XCreateColormap(c.display, c.root, info.visual, AllocNone);
    c.layout = layoutOf(c.display, c.visual, c.depth);
}

// Unmapped and input-only: it owns the clipboard and the running game's selection.
void makeHelperWindows(Connection& c) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    c.helper = XCreateWindow(c.display, c.root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect | CWEventMask,
                             &attributes);
    makeKeyboardWindow(c);
}

GC gcFor(Connection& c, int depth) {
    Pixmap pixmap = XCreatePixmap(c.display, c.root, 1, 1, unsigned(depth));
    GC gc = XCreateGC(c.display, pixmap, 0, nullptr);
    XFreePixmap(c.display, pixmap);
    return gc;
}

Connection open() {
    Connection c;
    c.display = XOpenDisplay(nullptr);
    if (!c.display) {
        std::fprintf(stderr, "swishbox: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
        std::exit(1);
    }
    XSetErrorHandler(ignoreError);
    c.screen = DefaultScreen(c.display);
    c.root = RootWindow(c.display, c.screen);
    c.screenWidth = DisplayWidth(c.display, c.screen);
    c.screenHeight = DisplayHeight(c.display, c.screen);
    c.scale = chooseScale(XResourceManagerString(c.display), std::getenv("GDK_SCALE"), std::getenv("GDK_DPI_SCALE"), std::getenv("SWISHBOX_SCALE"));
    internAtoms(c);
    c.composited = compositorRunning(c);
    c.xwayland = isXWayland(c);
    chooseVisual(c);
    c.gc = gcFor(c, c.depth);
    XSetGraphicsExposures(c.display, c.gc, False);   // the copies come from Pixmaps: no NoExpose event for each
    makeHelperWindows(c);
    // Held keys then repeat as presses alone, as Windows repeats WmKeyDown.
    XkbSetDetectableAutoRepeat(c.display, True, nullptr);
    // Stacking changes of other programs' windows tell us when ours have been covered.
    XSelectInput(c.display, c.root, SubstructureNotifyMask | PropertyChangeMask);
    watchScreenChanges(c);
    startFullScreenWatch(c);
    return c;
}

}  // namespace

int takeLastError() {
    int error = lastError;
    lastError = 0;
    return error;
}

Connection& connection() {
    static Connection c = open();
    return c;
}

std::deque<platform::WindowObject>& allWindows() {
    static std::deque<platform::WindowObject> windows;
    return windows;
}

std::vector<long> windowLongs(::Display* display, ::Window xid, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, xid, property, 0, 4096, False, type, &actual, &format, &count, &after,
                           &data) == Success && data && format == 32 && actual == type)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
}

bool isOurWindow(platform::Window window) {
    for (auto& w : allWindows())
        if (&w == window) return !w.destroyed;
    return false;
}

platform::Window findWindow(::Window xid) {
    for (auto& w : allWindows())
        if (w.xid == xid && !w.destroyed) return &w;
    return nullptr;
}

}  // namespace x11
