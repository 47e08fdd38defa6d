// Windows: classes, override-redirect pop-ups, showing, moving and destroying.
#include "platform/x11/x11.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <map>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/embedded/resources.h"

namespace platform {

// Classes are registered by name, and createWindow turns one into an entry of allWindows with an X
// window of its own. showWindow and moveWindow record what the program wants in shown and frame,
// then syncMapping maps or unmaps the X window to match. Callers pass program pixels, while frame
// and the store are in device pixels, larger by connection().scale. sendMessage calls the window's
// procedure directly, and defWindowProc supplies closing, painting and erasing. A class must be
// registered before a window can be made from it.
struct InstanceObject {
    int unused = 0;
};

}  // namespace platform

namespace x11 {

namespace {

struct WindowClass {
    platform::WindowProc proc = nullptr;
    platform::ClassBrush brush = platform::ClassBrush::Null;
    std::string iconName;
};

std::map<std::string, WindowClass>& classes() {
    static std::map<std::string, WindowClass> registered;
    return registered;
}

const long pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask;

// Plain X: no background and ForgetGravity, so a window shows the screen beneath it until drawn.
// Composited: a transparent background, because there an unpainted window is black.
::Window createXWindow(int x, int y, int width, int height) {
    Connection& c = connection();
    XSetWindowAttributes a{};
    unsigned long mask = CWOverrideRedirect | CWBitGravity | CWBorderPixel | CWColormap | CWEventMask;
    // The window manager neither places, decorates nor stacks such windows, so the program has to
    // keep their order itself.
    a.override_redirect = True;
    a.bit_gravity = ForgetGravity;
    // The border pixel and colormap must be given whenever our visual differs from the root's: the
    // defaults are copied from the parent, and the server would answer BadMatch.
    a.border_pixel = 0;
    a.colormap = c.colormap;
    a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | pointerEvents;
    if (c.composited) {
        a.background_pixel = 0;
        mask |= CWBackPixel;
    } else {
        a.background_pixmap = None;
        mask |= CWBackPixmap;
    }
    return XCreateWindow(c.display, c.root, x, y, unsigned(width), unsigned(height), 0, c.depth, InputOutput, c.visual, mask, &a);
}

void setCardinals(::Window xid, Atom property, const std::vector<unsigned long>& values) {
    // Xlib reads 32-bit property items as an array of longs, even where a long has 64 bits, so the
    // values must not be packed into 32-bit integers.
    XChangeProperty(connection().display, xid, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

// Every size the file holds up to 96 pixels, for the desktop to pick from at its scale.
void setIcon(::Window xid, const std::string& iconName) {
    embedded::Resource resource = embedded::find(embedded::Kind::Icon, iconName);
    if (!resource.data) return;
    std::vector<unsigned long> values;
    int lastWidth = 0;
    for (int size : {16, 32, 48, 64, 96}) {
        IconImage icon = decodeIconFile(resource.data, resource.size, size);
        // Two wanted sizes can bring back the same picture. If 64 and 96 both give one 64 pixels
        // wide, it is stored once.
        if (icon.argb.empty() || icon.width == lastWidth) continue;
        lastWidth = icon.width;
        // Each picture is its width, its height and then one item per pixel, so 32 x 32 takes 2 +
        // 1024 = 1026 items.
        values.push_back(static_cast<unsigned long>(icon.width));
        values.push_back(static_cast<unsigned long>(icon.height));
        for (std::uint32_t pixel : icon.argb) values.push_back(pixel);
    }
    if (!values.empty()) setCardinals(xid, connection().atoms.netWmIcon, values);
}

void setProperties(::Window xid, const char* title, const std::string& iconName) {
    Connection& c = connection();
    XStoreName(c.display, xid, title);
    std::string name = title;
    XChangeProperty(c.display, xid, c.atoms.netWmName, c.atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()), int(name.size()));
    XClassHint hint{const_cast<char*>("swishbox"), const_cast<char*>("Swishbox")};
    XSetClassHint(c.display, xid, &hint);
    setCardinals(xid, c.atoms.netWmPid, {static_cast<unsigned long>(getpid())});
    // Compositors draw shadows around windows; ours must leave no trace on the desktop.
    setCardinals(xid, c.atoms.comptonShadow, {0});
    setIcon(xid, iconName);
}

// A collapsed window cannot be 0 x 0 in X: plain X unmaps it, a composited one stays as a clear pixel.
bool wantMapped(const platform::WindowObject& w) {
    bool empty = w.frame.right <= w.frame.left || w.frame.bottom <= w.frame.top;
    // An empty window that is not mapped yet stays unmapped in both modes; only one already on
    // screen is kept when it collapses under a compositor. Hiding or destroying overrides both.
    return w.shown && !w.destroyed && (!empty || (connection().composited && w.mapped));
}

void mapNow(platform::Window window) {
    Connection& c = connection();
    placeForMapping(window);
    XMapWindow(c.display, window->xid);
    window->mapped = true;
    repaintWaylandScreenSoon();
    restackOurWindows();
    present(window, {});
    core::addToUpdate(window, core::clientRect(window), true);
}

void unmapNow(platform::Window window) {
    Connection& c = connection();
    // A fading compositor keeps showing the last pixels of an unmapped window: make them clear first.
    if (c.composited) clearOnScreen(window);
    XUnmapWindow(c.display, window->xid);
    window->mapped = false;
    forgetHeldPointer();
    // Waits until the server has carried out the unmapping, so that the caller goes on with the
    // window really gone.
    XSync(c.display, False);
}

// Acts only on a difference between wanted and actual state, so it can be called after any change
// to shown or frame.
void syncMapping(platform::Window window) {
    bool want = wantMapped(*window);
    if (want && !window->mapped) mapNow(window);
    else if (!want && window->mapped) unmapNow(window);
}

}  // namespace

int storeWidth(platform::Window window) { return window->frame.right - window->frame.left; }
int storeHeight(platform::Window window) { return window->frame.bottom - window->frame.top; }
// A store of toDevice(w) pixels begins program pixel w.
int clientWidth(platform::Window window) { return platform::gamePixelAt(storeWidth(window), connection().scale); }
int clientHeight(platform::Window window) { return platform::gamePixelAt(storeHeight(window), connection().scale); }

}  // namespace x11

core::WindowCore* core::coreOf(platform::Window window) { return x11::isOurWindow(window) ? window : nullptr; }

bool core::isShown(platform::Window window) { return window->mapped; }

platform::Rect core::clientRect(platform::Window window) { return {0, 0, x11::clientWidth(window), x11::clientHeight(window)}; }

void core::destroyWindow(platform::Window window) {
    if (!x11::isOurWindow(window)) return;
    sendMessage(window, platform::WmDestroy, 0, 0);
    if (window->mapped) x11::unmapNow(window);
    x11::forgetFocus(window);
    x11::hotKeyWindowGone(window);
    x11::caretWindowGone(window);
    window->destroyed = true;
    window->update = {};
    window->store.clear();
    x11::releaseHeld(window);
    XDestroyWindow(x11::connection().display, window->xid);
    XSync(x11::connection().display, False);
    dropMessagesOf(window);
}

namespace x11 {

// After the program's end, for a process that stays to offer the clipboard: nothing of the game stays on the screen.
void destroyEveryWindow() {
    Connection& c = connection();
    for (auto& w : allWindows()) {
        if (w.destroyed) continue;
        if (w.mapped) unmapNow(&w);
        w.destroyed = true;
        w.store.clear();
        releaseHeld(&w);
        XDestroyWindow(c.display, w.xid);
        core::dropMessagesOf(&w);
    }
    if (c.keyboard) XDestroyWindow(c.display, c.keyboard);
    c.keyboard = 0;
    XSync(c.display, False);
}

}  // namespace x11

namespace platform {

Instance programInstance() {
    static InstanceObject instance;
    x11::connection();
    return &instance;
}

bool registerClass(const char* className, WindowProc proc, Instance, const char* iconName, ClassBrush brush) {
    // A second registration under the same name is refused and the first stands.
    if (!className || !*className || !proc || x11::classes().contains(className)) return false;
    x11::classes()[className] = {proc, brush, iconName ? iconName : ""};
    return true;
}

Window createWindow(const char* className, const char* title, WindowStyle style, int x, int y, int width, int height, Instance) {
    auto found = x11::classes().find(className ? className : "");
    if (found == x11::classes().end()) return nullptr;
    x11::allWindows().emplace_back();
    Window window = &x11::allWindows().back();
    const Point at = x11::toScreen(x, y);
    const DeviceScale scale = x11::connection().scale;
    x = at.x;
    y = at.y;
    width = toDevice(width, scale);
    height = toDevice(height, scale);
    window->proc = found->second.proc;
    window->brush = found->second.brush;
    window->style = style;
    window->title = title ? title : "";
    window->frame = {x, y, x + std::max(0, width), y + std::max(0, height)};
    window->xid = x11::createXWindow(x, y, std::max(1, width), std::max(1, height));
    x11::setProperties(window->xid, window->title.c_str(), found->second.iconName);
    x11::applyCursorTo(window);
    x11::resetStore(window);
    window->proc(window, WmCreate, 0, 0);
    return window;
}

void showWindow(Window window, ShowCommand command) {
    if (!x11::isOurWindow(window)) return;
    window->shown = command != ShowCommand::Hide;
    x11::syncMapping(window);
    if (window->shown && !window->internal) x11::takeFocusAtStart(window);
}

// The X window follows when the new pixels are sent, or before the program next sleeps or reads its messages.
void moveWindow(Window window, int x, int y, int width, int height, bool repaint) {
    if (!x11::isOurWindow(window)) return;
    const Point at = x11::toScreen(x, y);
    Rect old = window->frame;
    // The size does not follow the place, so that a moving window keeps its store and its client size.
    const DeviceScale scale = x11::connection().scale;
    window->frame = {at.x, at.y, at.x + toDevice(std::max(0, width), scale), at.y + toDevice(std::max(0, height), scale)};
    bool resized = x11::storeWidth(window) != old.right - old.left || x11::storeHeight(window) != old.bottom - old.top;
    // A moved window shows what lies beneath its new place, as the game reads it back: pixels carried along
    // from the old place would come back as traces of an old ball.
    if (resized || at.x != old.left || at.y != old.top) {
        x11::resetStore(window);
        window->frameChangedAt = tickCount();
    }
    if (resized && window->mapped) x11::repaintWaylandScreenSoon();
    x11::syncMapping(window);
    core::fitUpdateToClient(window);
    if (repaint) core::addToUpdate(window, core::clientRect(window), true);
}

void setFocus(Window window) {
    if (x11::isOurWindow(window) && !window->internal) x11::moveFocus(window);
}

}  // namespace platform
