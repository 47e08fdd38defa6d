// Stacking: our windows above every other program's, the message box first, pop-ups above tool windows.
#include <vector>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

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

bool coversSomething(::Window xid) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(connection().display, xid, &a)) return false;
    return a.map_state == IsViewable && a.c_class == InputOutput;
}

bool isHelper(::Window xid) { return xid == connection().keyboard || xid == connection().helper; }

// True when, above our lowest window, another program's window shows or ours are out of the wanted order.
bool orderIsWrong(const std::vector<::Window>& wanted) {
    Connection& c = connection();
    ::Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(c.display, c.root, &rootReturn, &parent, &children, &count)) return false;
    unsigned i = 0;
    while (i < count && children[i] != wanted.back()) ++i;
    std::size_t expected = wanted.size();   // bottom to top, ours come in reverse wanted order
    bool wrong = i == count;
    for (; i < count && !wrong; ++i) {
        ::Window child = children[i];
        if (expected > 0 && child == wanted[expected - 1]) --expected;
        else if (!isHelper(child) && !findWindow(child) && coversSomething(child)) wrong = true;
        else if (findWindow(child) && findWindow(child)->mapped) wrong = true;
    }
    if (children) XFree(children);
    return wrong || expected != 0;
}

}  // namespace

void restackOurWindows() {
    std::vector<::Window> order = wantedOrder();
    if (order.empty()) return;
    Display* display = connection().display;
    XRaiseWindow(display, order.front());
    if (order.size() > 1) XRestackWindows(display, order.data(), int(order.size()));
}

// Called when another program maps or restacks a window; restacks only when one of ours is really covered.
void keepOnTop() {
    std::vector<::Window> wanted = wantedOrder();
    if (!wanted.empty() && orderIsWrong(wanted)) restackOurWindows();
}

}  // namespace x11
