// Script events turned into input: the pointer's messages for the window under it, keys for the focus window.
#include <algorithm>
#include <limits>

#include "platform/common/point_param.h"
#include "platform/sim/simulator.h"

namespace sim {

// Pointer events change this state first and then queue a message built from it, so the message
// shows the buttons and position after the change. Key presses go to the focus window instead and
// bring their own shift state.
InputRecord input;

namespace {

using platform::Window;

platform::WParam buttonState() {
    platform::WParam state = 0;
    if (input.left) state |= platform::MkLButton;
    if (input.right) state |= platform::MkRButton;
    if (input.shift) state |= platform::MkShift;
    return state;
}

// A live, visible capture window gets the message wherever the pointer is; otherwise the topmost
// window under it does. Captured coordinates can be negative: with the window's left edge at 200
// and the pointer at 150, x is -50.
void postPointer(std::uint32_t message) {
    const bool captured = isLive(input.capture) && input.capture->visible;
    Window window = captured ? input.capture : windowAt(input.cursor.x, input.cursor.y);
    if (!takesInput(window)) return;
    platform::LParam point = platform::makePointParam(input.cursor.x - window->rect.left, input.cursor.y - window->rect.top);
    core::queueInput({window, message, buttonState(), point}, input.shift);
}

void moveCursor(int x, int y) {
    // On a desktop 1024 wide, a move to 2000 stops at 1023. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    input.cursor = {std::clamp(x, 0, std::max(0, desktop.config.workWidth - 1)), std::clamp(y, 0, std::max(0, desktop.config.workHeight - 1))};
    postPointer(platform::WmMouseMove);
}

// The state changes before the message is built, so a press carries its own button's flag and a
// release no longer does.
void pressButton(bool right, bool down) {
    (right ? input.right : input.left) = down;
    if (right) postPointer(down ? platform::WmRButtonDown : platform::WmRButtonUp);
    else postPointer(down ? platform::WmLButtonDown : platform::WmLButtonUp);
}

// Lparam as Win32 packs it: a repeat count of 1, and for a release the previous-state and transition bits.
void pressKey(platform::WParam key, bool shift) {
    // Without a live, visible focus window the key is lost, not kept for later.
    Window focus = desktop.focus;
    if (!isLive(focus) || !focus->visible) return;
    // 3 shifted by 30 sets bits 30 and 31.
    constexpr platform::LParam releaseBits = platform::LParam(3) << 30;
    core::queueInput({focus, platform::WmKeyDown, key, 1}, shift);
    core::queueInput({focus, platform::WmKeyUp, key, 1 | releaseBits}, shift);
}

void setShift(bool pressed) {
    // Kept even when no window can take the key message, since later pointer messages read it.
    input.shift = pressed;
    Window focus = desktop.focus;
    if (!isLive(focus) || !focus->visible) return;
    core::queueInput({focus, pressed ? platform::WmKeyDown : platform::WmKeyUp, platform::VkShift, pressed ? 1 : 1 | (platform::LParam(3) << 30)}, pressed);
}

// An absolute path is used as given, and so is a relative one when no shot folder is configured.
void takeShot(const std::filesystem::path& file) {
    bool relative = file.is_relative() && !desktop.config.shotDir.empty();
    saveScreenshot(relative ? desktop.config.shotDir / file : file);
}

}  // namespace

void deliverScriptEvent(const ScriptEvent& event) {
    switch (event.action) {
    case ScriptAction::MouseMove: moveCursor(event.x, event.y); break;
    case ScriptAction::ButtonDown: pressButton(event.right, true); break;
    case ScriptAction::ButtonUp: pressButton(event.right, false); break;
    case ScriptAction::KeyDown: pressKey(event.key, event.shift); break;
    case ScriptAction::Shift: setShift(event.shift); break;
    case ScriptAction::Shot: takeShot(event.file); break;
    case ScriptAction::Stop: stopProgramFor(event.ms); break;
    }
}

std::uint64_t nextScriptEventMs() {
    // The largest value stands for no event left, so it never wins when the earliest time is
    // sought.
    if (input.next >= input.script.events.size()) return std::numeric_limits<std::uint64_t>::max();
    return input.script.events[input.next].atMs;
}

void loadScript(const Script& script) {
    input.script = script;
    // Events of the same time must keep their script order. A drag of 0 ms puts press, move and
    // release at one time, and another order would break it.
    std::stable_sort(input.script.events.begin(), input.script.events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMs < b.atMs; });
    input.next = 0;
}

}  // namespace sim

namespace platform {

// Stored unchecked; whether the window is live and visible is tested when a pointer message is
// posted.
void setCapture(Window window) { sim::input.capture = window; }
void releaseCapture() { sim::input.capture = nullptr; }

}  // namespace platform
