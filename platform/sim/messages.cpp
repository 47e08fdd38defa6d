// The message queue in Win32's order: posted messages and input as they came, then WmPaint; once the quit message
// is posted it comes after the posted messages, before input and repaints.
#include <algorithm>
#include <limits>

#include "platform/sim/simulator.h"

namespace sim {

QueueRecord queue;

namespace {

using platform::Message;
using platform::Window;

Window windowToPaint() {
    for (Window window : desktop.zOrder)
        if (window->visible && !isEmpty(window->update)) return window;
    return nullptr;
}

// The quit message overtakes input and repaints, so that nothing runs on once a program has said it is done.
std::deque<QueuedMessage>::iterator nextQueued() {
    if (!queue.quit) return queue.posted.begin();
    return std::find_if(queue.posted.begin(), queue.posted.end(), [](const QueuedMessage& queued) { return !queued.input; });
}

Message quitMessage() { return {nullptr, platform::WmQuit, platform::WParam(queue.quitCode), 0}; }

bool nextMessage(Message& message) {
    if (auto queued = nextQueued(); queued != queue.posted.end()) {
        message = queued->message;
        return true;
    }
    if (queue.quit) {
        message = quitMessage();
        return true;
    }
    if (Window window = windowToPaint()) {
        message = {window, platform::WmPaint, 0, 0};
        return true;
    }
    return false;
}

bool isMouseMessage(std::uint32_t message) { return message >= platform::WmMouseMove && message <= platform::WmRButtonUp; }

// As on Win32, a click activates the window and the cursor shape is asked for before each mouse message.
void prepareMouseMessage(const Message& message) {
    if (message.message == platform::WmLButtonDown || message.message == platform::WmRButtonDown) activate(message.window);
    constexpr platform::LParam clientHit = 1;
    sendMessage(message.window, platform::WmSetCursor, platform::WParam(message.window), clientHit | (platform::LParam(message.message) << 16));
}

Message takePosted(std::deque<QueuedMessage>::iterator queued) {
    QueuedMessage taken = *queued;
    queue.posted.erase(queued);
    std::uint32_t kind = taken.message.message;
    if (kind == platform::WmKeyDown || kind == platform::WmKeyUp || kind == platform::WmChar) queue.keyShift = taken.shift;
    if (isMouseMessage(kind)) prepareMouseMessage(taken.message);
    return taken.message;
}

}  // namespace

bool messageWaiting() {
    Message ignored;
    return nextMessage(ignored);
}

// The pointer's moves are merged while they wait, as the window system keeps only the newest.
void postInput(Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam, bool shift) {
    bool merge = message == platform::WmMouseMove && !queue.posted.empty() && queue.posted.back().message.message == platform::WmMouseMove &&
                 queue.posted.back().message.window == window;
    if (merge) queue.posted.back() = {{window, message, wParam, lParam}, shift, true};
    else queue.posted.push_back({{window, message, wParam, lParam}, shift, true});
}

void dropMessagesOf(Window window) {
    std::erase_if(queue.posted, [&](const QueuedMessage& queued) { return queued.message.window == window; });
}

}  // namespace sim

namespace platform {

using sim::queue;

bool peekMessage(Message& message) {
    sim::deliverDue();
    if (sim::nextMessage(message)) return true;
    sim::notePoll();
    return false;
}

// A wait that nothing could ever end (no script event, no deadline) ends as if the quit message came.
bool getMessage(Message& message) {
    sim::deliverDue();
    if (!sim::messageWaiting()) waitMessage(waitForever);
    if (auto queued = sim::nextQueued(); queued != queue.posted.end()) {
        message = sim::takePosted(queued);
        return true;
    }
    if (!queue.quit) {
        if (Window window = sim::windowToPaint()) {
            message = {window, WmPaint, 0, 0};
            return true;
        }
    }
    message = sim::quitMessage();
    queue.quit = false;
    return false;
}

void translateMessage(const Message& message) {
    if (message.message != WmKeyDown) return;
    int character = sim::characterOfKey(message.wParam, queue.keyShift);
    if (character) queue.posted.push_front({{message.window, WmChar, WParam(character), message.lParam}, queue.keyShift});
}

LResult dispatchMessage(const Message& message) { return sim::sendMessage(message.window, message.message, message.wParam, message.lParam); }

void postMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window && !sim::isLive(window)) return;
    queue.posted.push_back({{window, message, wParam, lParam}, false});
}

void postQuitMessage(int exitCode) {
    queue.quit = true;
    queue.quitCode = exitCode;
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
