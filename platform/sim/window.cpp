// Windows of the simulated desktop: classes, creation, showing, moving, stacking, focus and destruction.
#include <algorithm>
#include <memory>

#include "platform/draw.h"
#include "platform/sim/simulator.h"

namespace sim {

using platform::Rect;
using platform::Window;

namespace {

// Keeps each window made since the reset in `desktop.windows`, which owns it, and the live ones in
// `desktop.zOrder`, top first. A window starts hidden, made from a registered class. Showing,
// hiding, moving and destroying change its state, tell the desktop which area it left and add a
// window record. Stacking and focus meet in `activate`, and focus messages go out from
// `changeFocus`. Window procedures run inside these calls and may call back in, so the order of
// state changes and messages matters.
const WindowClass* findClass(const char* name) {
    for (const WindowClass& windowClass : desktop.classes)
        if (windowClass.name == name) return &windowClass;
    return nullptr;
}

// The program's first window is its main window and stays above its others; the rest stack by creation and
// activation beneath it.
std::vector<Window>::iterator topOfBand(const Window window) {
    if (window->main) return desktop.zOrder.begin();
    // Only one window is ever main, so the others enter right below it: raising B in {M, A, B}
    // gives {M, B, A}.
    return std::find_if(desktop.zOrder.begin(), desktop.zOrder.end(), [](Window w) { return !w->main; });
}

void removeFromStack(Window window) { std::erase(desktop.zOrder, window); }

void raise(Window window) {
    auto self = std::find(desktop.zOrder.begin(), desktop.zOrder.end(), window);
    if (self == desktop.zOrder.end()) return;
    // Copied before the removal, which invalidates `self`.
    std::vector<Window> above(desktop.zOrder.begin(), self);
    removeFromStack(window);
    desktop.zOrder.insert(topOfBand(window), window);
    auto now = std::find(desktop.zOrder.begin(), desktop.zOrder.end(), window);
    // Leaves just the windows that were passed: for B raised in {M, A, B}, `above` goes from {M,
    // A} to {A}.
    for (auto it = desktop.zOrder.begin(); it != now; ++it) std::erase(above, *it);
    exposeCoveredArea(window, above);
}

Window nextFocusAfter(Window leaving) {
    for (Window window : desktop.zOrder)
        if (window != leaving && window->visible) return window;
    return nullptr;
}

void changeFocus(Window window) {
    if (window == desktop.focus) return;
    Window old = desktop.focus;
    // Set before either message, so a handler that changes the focus again starts from the new
    // state.
    desktop.focus = window;
    if (isLive(old)) sendMessage(old, platform::WmKillFocus, platform::WParam(window), 0);
    // Checked only now, since the handler of WmKillFocus may have destroyed the window.
    if (isLive(window)) sendMessage(window, platform::WmSetFocus, platform::WParam(old), 0);
}

void hide(Window window) {
    window->visible = false;
    leaveArea(window, window->rect);
    // Focus moves last, when handlers already find this window hidden.
    if (desktop.focus == window) changeFocus(nextFocusAfter(window));
}

void show(Window window) {
    window->visible = true;
    addToUpdate(window, clientRect(window), true);
    if (desktop.focusGiven) return;
    // Set before activating, so a window shown from a focus handler does not take the focus as
    // well.
    desktop.focusGiven = true;
    activate(window);
}

}  // namespace

// Compares addresses before reading `alive`, so an unknown handle is never dereferenced.
bool isLive(Window window) {
    if (!window) return false;
    for (const auto& owned : desktop.windows)
        if (owned.get() == window) return window->alive;
    return false;
}

bool takesInput(Window window) { return isLive(window) && window->visible && !isEmpty(window->rect); }

void activate(Window window) {
    if (!isLive(window)) return;
    raise(window);
    changeFocus(window);
}

}  // namespace sim

core::WindowCore* core::coreOf(platform::Window window) { return sim::isLive(window) ? window : nullptr; }

bool core::isShown(platform::Window window) { return window->visible; }

void core::destroyWindow(platform::Window window) {
    if (window->visible) sim::hide(window);
    // Catches a hidden window that held the focus through `setFocus`, which `hide` never saw.
    if (sim::desktop.focus == window) sim::changeFocus(nullptr);
    sendMessage(window, platform::WmDestroy, 0, 0);
    // Cleared only after WmDestroy, so the handler can still use the handle; the object itself
    // stays in `desktop.windows`.
    window->alive = false;
    sim::removeFromStack(window);
    // Comes after WmDestroy so that messages posted by its handler go too.
    dropMessagesOf(window);
    if (sim::input.caret.owner == window) sim::input.caret = {};
    sim::recordWindow(window);
}

namespace platform {

using sim::desktop;

Instance programInstance() {
    static char module;
    return reinterpret_cast<Instance>(&module);
}

bool registerClass(const char* className, WindowProc proc, Instance, const char*, ClassBrush brush) {
    if (desktop.config.failClassRegistration || !className || !proc || sim::findClass(className)) return false;
    // May move the stored classes, so a pointer from `findClass` must not be kept across a
    // registration.
    desktop.classes.push_back({className, proc, brush});
    return true;
}

Window createWindow(const char* className, const char* title, WindowStyle, int x, int y, int width, int height, Instance) {
    const sim::WindowClass* windowClass = className ? sim::findClass(className) : nullptr;
    if (!windowClass) return nullptr;
    auto owned = std::make_unique<WindowObject>();
    Window window = owned.get();
    window->className = windowClass->name;
    window->title = title ? title : "";
    window->proc = windowClass->proc;
    window->brush = windowClass->brush;
    // A negative size counts as zero: x 10 with width -5 gives left 10 and right 10.
    window->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    // Destroyed windows stay in the list, so no later window becomes main, even if the first
    // refused its creation.
    window->main = desktop.windows.empty();
    desktop.windows.push_back(std::move(owned));
    desktop.zOrder.insert(sim::topOfBand(window), window);
    if (desktop.config.composited) sim::resetStore(window);
    // A procedure refuses creation by returning -1; the window then still gets WmDestroy and a
    // record.
    if (sim::sendMessage(window, WmCreate, 0, 0) == -1) {
        core::destroyWindow(window);
        return nullptr;
    }
    sim::recordWindow(window);
    return window;
}

void showWindow(Window window, ShowCommand command) {
    if (!sim::isLive(window)) return;
    bool wanted = command != ShowCommand::Hide;
    if (wanted && !window->visible) sim::show(window);
    if (!wanted && window->visible) sim::hide(window);
    sim::recordWindow(window);
}

// A moved window carries no pixels in either mode: in plain mode it shows what its new place holds, with
// composition its store starts clear, as the X11 backend's resize before each move leaves it.
void moveWindow(Window window, int x, int y, int width, int height, bool repaint) {
    if (!sim::isLive(window)) return;
    Rect old = window->rect;
    window->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
    bool changed = old.left != window->rect.left || old.top != window->rect.top || old.right != window->rect.right || old.bottom != window->rect.bottom;
    if (changed && desktop.config.composited) {
        sim::resetStore(window);
        // Dropped after `resetStore` has had its use of it, so a frozen screen serves one change
        // of place or size.
        window->capture.clear();
    }
    core::fitUpdateToClient(window);
    if (window->visible) sim::leaveArea(window, old);
    if (repaint && window->visible) sim::addToUpdate(window, sim::clientRect(window), true);
    sim::recordWindow(window);
}

// A window raised by focus is what a click or the program's own SetFocus does on Win32.
void setFocus(Window window) {
    // A stale handle leaves the focus alone, while null takes it from every window.
    if (window && !sim::isLive(window)) return;
    if (window) sim::activate(window);
    else sim::changeFocus(nullptr);
}

// The simulated desktop runs no other program, so the game always has the keyboard there.
void registerHotKey(Window, char) {}

Rect workArea() { return sim::screenRect(); }

// Returns at once without waiting for an answer.
void messageBox(const char* text, const char* caption, MessageIcon) {
    sim::recorded.messageBoxes.push_back({sim::currentTick(), text ? text : "", caption ? caption : ""});
    sim::recordEvent(sim::EventKind::MessageBox, sim::recorded.messageBoxes.size() - 1);
}

void captureScreenInto(Window window) {
    if (!desktop.config.composited || !sim::isLive(window)) return;
    window->capture = desktop.framebuffer;
    sim::resetStore(window);
}

bool screenCanBeFrozen() { return desktop.config.screenCopies; }

}  // namespace platform
