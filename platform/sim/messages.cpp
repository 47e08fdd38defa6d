// The simulator's side of the queue: where WmPaint goes, what a click does as it is taken, and waits on the
// virtual clock that deliver the script's input when it falls due.
#include <algorithm>
#include <limits>

#include "platform/sim/simulator.h"

namespace sim {

bool messageWaiting() {
    platform::Message ignored;
    return core::peekNext(ignored);
}

}  // namespace sim

// Repaints go top of the stack first.
platform::Window core::windowToPaint() {
    for (platform::Window window : sim::desktop.zOrder)
        if (needsPaint(window)) return window;
    return nullptr;
}

// As on Win32, a click activates the window as it is taken.
void core::takingMouseMessage(const platform::Message& message) {
    if (message.message == platform::WmLButtonDown || message.message == platform::WmRButtonDown) sim::activate(message.window);
}

namespace platform {

bool peekMessage(Message& message) {
    sim::deliverDue();
    if (core::peekNext(message)) return true;
    sim::notePoll();
    return false;
}

// A wait that nothing could ever end (no script event, no deadline) ends as if the quit message came.
bool getMessage(Message& message) {
    sim::deliverDue();
    if (!sim::messageWaiting()) waitMessage(waitForever);
    if (core::takeNext(message)) return message.message != WmQuit;
    message = {nullptr, WmQuit, 0, 0};
    return false;
}

void translateMessage(const Message& message) {
    if (message.message != WmKeyDown) return;
    int character = sim::characterOfKey(message.wParam, core::shiftOfLastKey());
    if (character) postMessage(message.window, WmChar, WParam(character), message.lParam);
}

void waitMessage(std::uint32_t timeoutMs) {
    sim::deliverDue();
    sim::timeline.polls = 0;
    constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t end = timeoutMs == waitForever ? never : sim::timeline.elapsedMs + timeoutMs;
    if (!sim::messageWaiting() && timeoutMs > 0) ++sim::recorded.waits;
    while (!sim::messageWaiting()) {
        std::uint64_t next = std::min(sim::nextEventMs(), end);
        if (next == never) return;
        sim::advanceBy(next - sim::timeline.elapsedMs);
        if (sim::timeline.elapsedMs >= end) return;
    }
}

}  // namespace platform
