// Stacking: our windows above every other program's, the message box first, pop-ups above tool windows.
// The root's other children are followed through the events the server sends about them, so that a window that
// comes over ours is answered by one restack, without asking the server for the whole tree.
#include <unordered_map>
#include <vector>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// What is known of another child of the root.
struct Other {
    bool above = false;      // stacked above our lowest window
    bool viewable = false;
    bool fetched = false;    // viewable and covers came from the server once; the events keep them since
    bool covers = true;      // InputOutput: an InputOnly window shows nothing and takes no clicks from ours
};

std::unordered_map<::Window, Other>& others() {
    static std::unordered_map<::Window, Other> known;
    return known;
}

// Top to bottom: the pointer cover over all, then the ball window flies in front of the net window.
std::vector<::Window> wantedOrder() {
    std::vector<::Window> order;
    if (::Window cover = shownPointerCover()) order.push_back(cover);
    for (auto& w : allWindows())
        if (w.internal && w.mapped) order.push_back(w.xid);
    for (auto& w : allWindows())
        if (!w.internal && w.mapped && w.style == platform::WindowStyle::Popup) order.push_back(w.xid);
    for (auto& w : allWindows())
        if (!w.internal && w.mapped && w.style == platform::WindowStyle::ToolPopup) order.push_back(w.xid);
    return order;
}

bool isHelper(::Window xid) { return xid == connection().keyboard || xid == connection().helper; }

bool isGameWindow(::Window xid) { return findWindow(xid) || xid == connection().pointerCover; }

// A window placed directly above `sibling` is above ours when the sibling is one of ours or is itself above them;
// one never heard of was beneath ours when they were last restacked.
bool aboveOurs(::Window sibling) {
    if (sibling == None) return false;
    if (isGameWindow(sibling)) return true;
    auto found = others().find(sibling);
    return found != others().end() && found->second.above;
}

void fetch(::Window xid, Other& other) {
    XWindowAttributes a;
    other.fetched = true;
    if (!XGetWindowAttributes(connection().display, xid, &a)) {
        other.viewable = false;
        return;
    }
    other.viewable = a.map_state == IsViewable;
    other.covers = a.c_class == InputOutput;
}

// Restacks when a window of another program shows above ours.
void answer(::Window xid, Other& other) {
    if (!other.above || isHelper(xid)) return;
    if (!other.fetched) fetch(xid, other);
    if (other.viewable && other.covers) restackOurWindows();
}

void placed(::Window xid, bool above) {
    Other& other = others()[xid];
    other.above = above;
    answer(xid, other);
}

void mapped(::Window xid, bool viewable) {
    Other& other = others()[xid];
    other.viewable = viewable;
    if (viewable) answer(xid, other);
}

}  // namespace

void restackOurWindows() {
    std::vector<::Window> order = wantedOrder();
    if (order.empty()) return;
    Display* display = connection().display;
    XRaiseWindow(display, order.front());
    if (order.size() > 1) XRestackWindows(display, order.data(), int(order.size()));
    for (auto& [xid, other] : others()) other.above = false;
}

// A new child of the root starts on top of the stack, as does one reparented to it.
void followRootChild(const XEvent& event) {
    if (event.xany.window != connection().root) return;
    switch (event.type) {
    case CreateNotify:
        if (!isGameWindow(event.xcreatewindow.window)) others()[event.xcreatewindow.window] = {true, false, false, true};
        break;
    case DestroyNotify: others().erase(event.xdestroywindow.window); break;
    case ReparentNotify:
        if (event.xreparent.parent != connection().root) others().erase(event.xreparent.window);
        else if (!isGameWindow(event.xreparent.window)) placed(event.xreparent.window, true);
        break;
    case MapNotify:
        if (!isGameWindow(event.xmap.window)) mapped(event.xmap.window, true);
        break;
    case UnmapNotify:
        if (!isGameWindow(event.xunmap.window)) mapped(event.xunmap.window, false);
        break;
    case ConfigureNotify:
        if (!isGameWindow(event.xconfigure.window)) placed(event.xconfigure.window, aboveOurs(event.xconfigure.above));
        break;
    case CirculateNotify:
        if (!isGameWindow(event.xcirculate.window)) placed(event.xcirculate.window, event.xcirculate.place == PlaceOnTop);
        break;
    default: break;
    }
}

}  // namespace x11
