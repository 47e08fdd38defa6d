// Input as Windows gives it: mouse messages to the window under the pointer, keys to the focus window, focus changes.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <deque>
#include <set>
#include <utility>

#include "platform/common/point_param.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Which of our windows has the keyboard focus; null while another program has it.
platform::Window logicalFocus = nullptr;

// Characters each queued key press types, in the order the presses were queued.
std::deque<std::pair<platform::LParam, std::string>> typedQueue;
std::set<unsigned> keysDown;

struct NamedKey {
    KeySym sym;
    platform::WParam vk;
};

constexpr NamedKey namedKeys[] = {
    {XK_BackSpace, 8},  {XK_Tab, 9},        {XK_Return, 13},    {XK_KP_Enter, 13},  {XK_Shift_L, 16},  {XK_Shift_R, 16},
    {XK_Control_L, 17}, {XK_Control_R, 17}, {XK_Alt_L, 18},     {XK_Alt_R, 18},     {XK_Pause, 19},    {XK_Caps_Lock, 20},
    {XK_Escape, 27},    {XK_space, 32},     {XK_Prior, 33},     {XK_Next, 34},      {XK_End, 35},      {XK_Home, 36},
    {XK_Left, 37},      {XK_Up, 38},        {XK_Right, 39},     {XK_Down, 40},      {XK_Insert, 45},   {XK_Delete, 46},
    {XK_KP_Prior, 33},  {XK_KP_Next, 34},   {XK_KP_End, 35},    {XK_KP_Home, 36},   {XK_KP_Left, 37},  {XK_KP_Up, 38},
    {XK_KP_Right, 39},  {XK_KP_Down, 40},   {XK_KP_Insert, 45}, {XK_KP_Delete, 46}, {XK_KP_Multiply, 106}, {XK_KP_Add, 107},
    {XK_KP_Subtract, 109}, {XK_KP_Decimal, 110}, {XK_KP_Divide, 111}, {XK_minus, 189}, {XK_equal, 187}, {XK_comma, 188},
    {XK_period, 190},   {XK_slash, 191},    {XK_semicolon, 186}, {XK_apostrophe, 222}, {XK_bracketleft, 219},
    {XK_bracketright, 221}, {XK_backslash, 220}, {XK_grave, 192},
};

// The virtual key of a key, from its unshifted symbol: Windows numbers keys, not characters.
platform::WParam virtualKey(unsigned keycode) {
    KeySym sym = XkbKeycodeToKeysym(connection().display, ::KeyCode(keycode), 0, 0);
    if (sym >= XK_a && sym <= XK_z) return platform::WParam('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return platform::WParam(sym);
    if (sym >= XK_0 && sym <= XK_9) return platform::WParam(sym);
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return platform::WParam(96 + (sym - XK_KP_0));
    if (sym >= XK_F1 && sym <= XK_F24) return platform::WParam(112 + (sym - XK_F1));
    for (const NamedKey& key : namedKeys)
        if (key.sym == sym) return key.vk;
    return 0;
}

platform::WParam mouseState(unsigned state) {
    platform::WParam bits = 0;
    if (state & Button1Mask) bits |= platform::MkLButton;
    if (state & Button3Mask) bits |= platform::MkRButton;
    if (state & Button2Mask) bits |= platform::MkMButton;
    if (state & ShiftMask) bits |= platform::MkShift;
    if (state & ControlMask) bits |= platform::MkControl;
    return bits;
}

platform::WParam buttonBit(unsigned button) {
    if (button == Button1) return platform::MkLButton;
    if (button == Button3) return platform::MkRButton;
    if (button == Button2) return platform::MkMButton;
    return 0;
}

bool contains(const platform::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The window holding the capture, set by the program; lives for the process.
platform::Window captured = nullptr;

// Without a capture Windows sends mouse messages to the topmost window under the pointer, not the one pressed on.
platform::Window windowAt(int rootX, int rootY) {
    if (captured && !captured->destroyed && captured->mapped) return captured;
    platform::Window best = nullptr;
    for (auto& w : allWindows()) {
        if (w.destroyed || !w.mapped || !contains(w.frame, rootX, rootY)) continue;
        auto rank = [](const platform::WindowObject& v) { return v.internal ? 0 : v.style == platform::WindowStyle::Popup ? 1 : 2; };
        if (!best || rank(w) < rank(*best)) best = &w;
    }
    return best;
}

void queueFocusChange(platform::Window to) {
    platform::Window from = logicalFocus;
    if (from == to) return;
    logicalFocus = to;
    if (from) core::queueInput({from, platform::WmKillFocus, platform::WParam(to), 0});
    if (to) core::queueInput({to, platform::WmSetFocus, platform::WParam(from), 0});
}

// A click on one of our windows makes it the focus window, as Windows activates a clicked window.
// While the message box is up it keeps the focus; the program's other windows wait for it.
void focusOnClick(platform::Window window, Time time) {
    if (logicalFocus && logicalFocus->internal && !window->internal) return;
    if (!logicalFocus || !xFocusIsOurs()) requestKeyboard(time);
    queueFocusChange(window);
}

void queueMouse(platform::Window window, std::uint32_t message, platform::WParam state, int rootX, int rootY) {
    platform::Message m{window, message, state, platform::makePointParam(toProgram(rootX - window->frame.left), toProgram(rootY - window->frame.top))};
    core::queueInput(m);
}

void handleButton(const XButtonEvent& e, bool press) {
    static const std::uint32_t downs[] = {0, platform::WmLButtonDown, 0, platform::WmRButtonDown};
    static const std::uint32_t ups[] = {0, platform::WmLButtonUp, 0, platform::WmRButtonUp};
    connection().lastEventTime = e.time;
    unsigned releasing = e.button >= Button1 && e.button <= Button3 ? Button1Mask << (e.button - Button1) : 0;
    if (!press && (e.state & (Button1Mask | Button2Mask | Button3Mask) & ~releasing) == 0) buttonsReleased();
    if (!press) followPointer(e.x_root, e.y_root, e.state & ~releasing);
    platform::Window window = windowAt(e.x_root, e.y_root);
    if (!window || e.button > Button3) return;
    platform::WParam state = mouseState(e.state);
    state = press ? state | buttonBit(e.button) : state & ~buttonBit(e.button);
    if (press && (e.button == Button1 || e.button == Button3)) focusOnClick(window, e.time);
    std::uint32_t message = press ? downs[e.button] : ups[e.button];
    if (message) queueMouse(window, message, state, e.x_root, e.y_root);
}

void handleMotion(int rootX, int rootY, unsigned state) {
    followPointer(rootX, rootY, state);
    platform::Window window = windowAt(rootX, rootY);
    if (window) queueMouse(window, platform::WmMouseMove, mouseState(state), rootX, rootY);
}

platform::LParam keyParam(unsigned keycode, bool repeat, bool release) {
    platform::LParam p = 1 | platform::LParam((keycode - 8) & 0xFF) << 16;
    if (repeat || release) p |= platform::LParam(1) << 30;
    if (release) p |= platform::LParam(1) << 31;
    return p;
}

void handleKey(XKeyEvent& e, bool press) {
    connection().lastEventTime = e.time;
    if (isHotKeyEvent(e)) {
        if (press) core::queueInput({hotKeyWindow(), platform::WmHotKey, 0, 0});
        return;
    }
    platform::WParam vk = virtualKey(e.keycode);
    if (!logicalFocus || !vk) return;
    if (!press) {
        keysDown.erase(e.keycode);
        core::queueInput({logicalFocus, platform::WmKeyUp, vk, keyParam(e.keycode, false, true)});
        return;
    }
    char text[16];
    KeySym sym;
    int length = XLookupString(&e, text, sizeof text, &sym, nullptr);
    std::string typed;
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) != 0x7F) typed += text[i];   // Delete types nothing on Windows
    platform::LParam param = keyParam(e.keycode, !keysDown.insert(e.keycode).second, false);
    typedQueue.emplace_back(param, typed);
    core::queueInput({logicalFocus, platform::WmKeyDown, vk, param});
}

}  // namespace

void handleInputEvent(XEvent& event) {
    switch (event.type) {
    case ButtonPress: handleButton(event.xbutton, true); break;
    case ButtonRelease: handleButton(event.xbutton, false); break;
    case MotionNotify: handleMotion(event.xmotion.x_root, event.xmotion.y_root, event.xmotion.state); break;
    // Windows sends a mouse move when a window moves under a still pointer; X only tells that the pointer entered.
    case EnterNotify: handleMotion(event.xcrossing.x_root, event.xcrossing.y_root, event.xcrossing.state); break;
    case KeyPress: handleKey(event.xkey, true); break;
    case KeyRelease: handleKey(event.xkey, false); break;
    case FocusIn:
    case FocusOut: reconcileFocus(); break;
    default: break;
    }
}

std::string typedText(const platform::Message& keyDown) {
    while (!typedQueue.empty()) {
        auto [param, text] = typedQueue.front();
        typedQueue.pop_front();
        if (param == keyDown.lParam) return text;
    }
    return {};
}

platform::Window focusWindow() { return logicalFocus; }

bool xFocusIsOurs() {
    Connection& c = connection();
    ::Window focus;
    int revert;
    XGetInputFocus(c.display, &focus, &revert);
    return focus == c.keyboard || findWindow(focus);
}

// A newly started Windows program comes to the front with the keyboard focus; later shows take nothing.
void takeFocusAtStart(platform::Window window) {
    static bool taken = false;
    if (taken) return;
    taken = true;
    logicalFocus = window;
    sendMessage(window, platform::WmSetFocus, 0, 0);
    wantKeyboardAtStart();
}

// The program's own focus calls move the focus only among its windows, and only while it holds the focus.
void moveFocus(platform::Window window) {
    platform::Window from = logicalFocus;
    if (!from || from == window) return;
    logicalFocus = window;
    sendMessage(from, platform::WmKillFocus, platform::WParam(window), 0);
    sendMessage(window, platform::WmSetFocus, platform::WParam(from), 0);
}

void forgetFocus(platform::Window window) {
    if (logicalFocus == window) logicalFocus = nullptr;
}

// Whatever moved the X focus, our record follows: lost to another program, or given to us from outside.
void reconcileFocus() {
    Connection& c = connection();
    ::Window focus;
    int revert;
    XGetInputFocus(c.display, &focus, &revert);
    bool ours = focus == c.keyboard || findWindow(focus);
    if (!ours) queueFocusChange(nullptr);
    else if (!logicalFocus) {
        platform::Window given = findWindow(focus);
        for (auto& w : allWindows())
            if (!given && !w.destroyed && w.shown && !w.internal) given = &w;
        queueFocusChange(given);
    }
}

}  // namespace x11

namespace platform {

void setCapture(Window window) { x11::captured = window; }
void releaseCapture() { x11::captured = nullptr; }

}  // namespace platform
