// The keyboard window: a managed, invisible top-level that holds the X focus whenever the game has the keyboard.
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Set when the game wants the keyboard as soon as the window manager has taken the window in; lives for the process.
bool focusWanted = false;
// Set when XWayland's compositor is to activate the window once the click that asked for it is over: a surface
// mapped during the click would take the button's release from the window clicked.
bool remapWanted = false;
// Set when weston is to be made to repaint the screen once the pixels of a window just mapped or resized are out.
bool frameRedrawWanted = false;

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }
Atom atom(const char* name) { return atom(connection().display, name); }

void setAtoms(Display* display, ::Window xid, const char* property, const std::vector<const char*>& names) {
    std::vector<Atom> values;
    for (const char* name : names) values.push_back(atom(display, name));
    XChangeProperty(display, xid, atom(display, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

void setCardinal(Display* display, ::Window xid, const char* property, unsigned long value) {
    XChangeProperty(display, xid, atom(display, property), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

// The X window manager of wlroots compositors (sway and its kin) names itself so on its check window.
bool managedByWlroots(Display* display, ::Window root) {
    std::vector<long> check = windowLongs(display, root, atom(display, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (check.empty()) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool wlroots = false;
    if (XGetWindowProperty(display, ::Window(check[0]), atom(display, "_NET_WM_NAME"), 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success && data && format == 8)
        wlroots = std::string(reinterpret_cast<const char*>(data), count) == "wlroots wm";
    if (data) XFree(data);
    return wlroots;
}

// Managers float a window of fixed size (i3, sway), give a normal one the focus (weston's shell) and draw no frame
// when asked not to; the empty shapes keep it invisible and let every click through. XWayland never shows a window
// whose shape is empty to its compositor, and wlroots maps and focuses only a shown one: there it keeps one pixel,
// which its clear background leaves unseen.
void describeToManager(Display* display, ::Window xid, bool onePixelShown) {
    XStoreName(display, xid, "Swishbox keyboard");
    XClassHint classHint{const_cast<char*>("swishbox"), const_cast<char*>("Swishbox")};
    XSetClassHint(display, xid, &classHint);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, xid, &hints);
    XSizeHints size{};
    size.flags = PPosition | PMinSize | PMaxSize;
    size.min_width = size.max_width = size.min_height = size.max_height = 1;
    XSetWMNormalHints(display, xid, &size);
    setAtoms(display, xid, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_NORMAL"});
    // On every workspace through its state: xfwm4 has been seen to put a window whose _NET_WM_DESKTOP is 0xFFFFFFFF
    // on its last workspace, where it can take no focus.
    setAtoms(display, xid, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"});
    setCardinal(display, xid, "_NET_WM_PID", static_cast<unsigned long>(getpid()));
    const unsigned long noDecorations[5] = {2, 0, 0, 0, 0};
    XChangeProperty(display, xid, atom(display, "_MOTIF_WM_HINTS"), atom(display, "_MOTIF_WM_HINTS"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(noDecorations), 5);
    XRectangle pixel{0, 0, 1, 1};
    XShapeCombineRectangles(display, xid, ShapeBounding, 0, 0, &pixel, onePixelShown ? 1 : 0, ShapeSet, Unsorted);
    XShapeCombineRectangles(display, xid, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

// An EWMH manager names a check window that names itself; a stale property left by a manager that quit does not.
bool managerTakesActivation() {
    Connection& c = connection();
    std::vector<long> check = windowLongs(c.display, c.root, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (check.empty()) return false;
    std::vector<long> self = windowLongs(c.display, ::Window(check[0]), atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
    if (self.empty() || self[0] != check[0]) return false;
    for (long supported : windowLongs(c.display, c.root, atom("_NET_SUPPORTED"), XA_ATOM))
        if (Atom(supported) == atom("_NET_ACTIVE_WINDOW")) return true;
    return false;
}

// Managers that prevent focus stealing (xfwm4) refuse a request of time 0, and read a window whose user time is 0 as
// one not to be given the focus when mapped. Where no event of the player's gives the time, the server's own is got
// from the notification of an empty append to a property of our unmapped helper window.
struct StampProperty {
    ::Window window;
    Atom property;
};

Bool isStampNotify(Display*, XEvent* event, XPointer wanted) {
    const auto* stamp = reinterpret_cast<const StampProperty*>(wanted);
    return event->type == PropertyNotify && event->xproperty.window == stamp->window && event->xproperty.atom == stamp->property;
}

Time serverTime(const Connection& c) {
    StampProperty stamp{c.helper, atom(c.display, "_SWISHBOX_TIME_STAMP")};
    XChangeProperty(c.display, stamp.window, stamp.property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XIfEvent(c.display, &event, isStampNotify, reinterpret_cast<XPointer>(&stamp));
    return event.xproperty.time;
}

Time timeOr(Time time) { return time != CurrentTime ? time : serverTime(connection()); }

// XWayland hands the keyboard only to a surface its compositor activates: on a click on a managed window, or when
// one is mapped. Activation requests are not among its ways.
bool onXWayland() { return connection().xwayland; }

void askManager(Time time) {
    Connection& c = connection();
    time = timeOr(time);
    setCardinal(c.display, c.keyboard, "_NET_WM_USER_TIME", time);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = c.keyboard;
    event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;   // from an application, on the player's click or start at `time`
    event.xclient.data.l[1] = long(time);
    XSendEvent(c.display, c.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Just beyond the screen's bottom right corner, where no frame or title bar a manager draws around the window shows
// (awesome draws both for any window of type normal). weston's X window manager draws a shadow in a frame 32 pixels
// wide around a frameless window: there only the frame's outermost clear pixels reach into the screen, enough for a
// redraw of the frame to repaint the screen. sway floats the window in the middle of the output whatever its place.
platform::Point keyboardSpot(const Connection& c) {
    if (c.wlroots) return {0, 0};
    const int beyond = c.xwayland ? 30 : 100;
    return {c.screenWidth + beyond, c.screenHeight + beyond};
}

bool keyboardWindowViewable() {
    XWindowAttributes a;
    return XGetWindowAttributes(connection().display, connection().keyboard, &a) && a.map_state == IsViewable;
}

}  // namespace

::Window makeKeyboardWindow(Connection& c) {
    XSetWindowAttributes a{};
    a.background_pixel = 0;
    a.border_pixel = 0;
    a.colormap = c.colormap;
    a.event_mask = KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
    c.wlroots = c.xwayland && managedByWlroots(c.display, c.root);
    const platform::Point spot = keyboardSpot(c);
    ::Window xid = XCreateWindow(c.display, c.root, spot.x, spot.y, 1, 1, 0, c.depth, InputOutput, c.visual,
                                 CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &a);
    c.keyboard = xid;
    describeToManager(c.display, xid, c.wlroots);
    // The start is the player's latest act: the manager may give the window the focus as it maps it.
    setCardinal(c.display, xid, "_NET_WM_USER_TIME", serverTime(c));
    XMapWindow(c.display, xid);
    return xid;
}

// The manager decides; without one the program may set the focus itself.
void requestKeyboard(Time time) {
    Connection& c = connection();
    if (onXWayland()) {
        setCardinal(c.display, c.keyboard, "_NET_WM_USER_TIME", timeOr(time));
        remapWanted = true;
    } else if (managerTakesActivation()) {
        askManager(time);
    } else if (keyboardWindowViewable()) {
        XSetInputFocus(c.display, c.keyboard, RevertToPointerRoot, time);
    } else {
        focusWanted = true;
    }
}

// XWayland's compositor activates the window when it is mapped; elsewhere the start asks as a click does.
void wantKeyboardAtStart() {
    if (!keyboardWindowViewable()) focusWanted = true;
    else if (!onXWayland()) requestKeyboard(connection().lastEventTime);
}

void buttonsReleased() {
    if (!remapWanted) return;
    remapWanted = false;
    Connection& c = connection();
    XUnmapWindow(c.display, c.keyboard);
    const platform::Point spot = keyboardSpot(c);
    XMoveWindow(c.display, c.keyboard, spot.x, spot.y);
    XMapWindow(c.display, c.keyboard);
}

// weston draws a window newly mapped only at its next repaint of the screen, which a change of the keyboard window's
// name brings about: its window manager draws that window's frame again. XWayland tells the manager of the new
// window's surface while it maps it, ahead of the name's change, and sends the new pixels to weston ahead of the
// frame drawn for that change; so one change, once the pixels are out, has weston take the window in before it
// repaints the screen with it.
void repaintWaylandScreenSoon() {
    if (connection().xwayland) frameRedrawWanted = true;
}

void redrawKeyboardFrameIfWanted() {
    if (!frameRedrawWanted) return;
    frameRedrawWanted = false;
    Connection& c = connection();
    XStoreName(c.display, c.keyboard, "Swishbox keyboard");
}

// Until the window is mapped neither a manager nor the server can give it the focus.
void keyboardWindowMapped() {
    Connection& c = connection();
    // A manager that places new windows itself (awesome) puts the window in view; asked again, it lets it go.
    const platform::Point spot = keyboardSpot(c);
    if (!c.xwayland) XMoveWindow(c.display, c.keyboard, spot.x, spot.y);
    if (!focusWanted) return;
    focusWanted = false;
    if (!onXWayland()) requestKeyboard(connection().lastEventTime);
}

}  // namespace x11
