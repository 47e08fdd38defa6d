// The message queue in Win32's order: posted messages as posted, the quit message once none of them waits, input
// as it came, then WmPaint for a window that needs it.
#include <algorithm>
#include <deque>

#include "platform/core/core.h"

namespace core {

namespace {

using platform::Message;

struct Input {
    Message message;
    bool shift = false;
};

// The program's queue; lives for the process, or until the simulator's reset.
struct Queue {
    std::deque<Message> posted;
    std::deque<Input> input;
    bool quit = false;
    int exitCode = 0;
    bool keyShift = false;
};

Queue queue;

bool isMouseMessage(std::uint32_t message) { return message >= platform::WmMouseMove && message <= platform::WmRButtonUp; }

bool isKeyMessage(std::uint32_t message) { return message == platform::WmKeyDown || message == platform::WmKeyUp; }

// Win32 asks for the cursor's shape just before it hands out each mouse message.
void prepareMouseMessage(const Message& message) {
    takingMouseMessage(message);
    constexpr platform::LParam clientHit = 1;
    sendMessage(message.window, platform::WmSetCursor, platform::WParam(message.window), clientHit | platform::LParam(message.message) << 16);
}

Message takeInput() {
    Input taken = queue.input.front();
    queue.input.pop_front();
    if (isKeyMessage(taken.message.message)) queue.keyShift = taken.shift;
    if (isMouseMessage(taken.message.message)) prepareMouseMessage(taken.message);
    return taken.message;
}

Message quitMessage() { return {nullptr, platform::WmQuit, platform::WParam(queue.exitCode), 0}; }

}  // namespace

void queueInput(const Message& message, bool shift) {
    bool merge = message.message == platform::WmMouseMove && !queue.input.empty() &&
                 queue.input.back().message.message == platform::WmMouseMove && queue.input.back().message.window == message.window;
    if (merge) queue.input.back() = {message, shift};
    else queue.input.push_back({message, shift});
}

bool peekNext(Message& message) {
    if (!queue.posted.empty()) message = queue.posted.front();
    else if (queue.quit) message = quitMessage();
    else if (!queue.input.empty()) message = queue.input.front().message;
    else if (platform::Window window = windowToPaint()) message = {window, platform::WmPaint, 0, 0};
    else return false;
    return true;
}

bool takeNext(Message& message) {
    if (!peekNext(message)) return false;
    if (!queue.posted.empty()) queue.posted.pop_front();
    else if (queue.quit) queue.quit = false;
    else if (!queue.input.empty()) message = takeInput();
    return true;
}

bool shiftOfLastKey() { return queue.keyShift; }

void dropMessagesOf(platform::Window window) {
    std::erase_if(queue.posted, [window](const Message& m) { return m.window == window; });
    std::erase_if(queue.input, [window](const Input& i) { return i.message.window == window; });
}

void clearQueue() { queue = {}; }

}  // namespace core

namespace platform {

void postMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window && !core::coreOf(window)) return;
    core::queue.posted.push_back({window, message, wParam, lParam});
}

void postQuitMessage(int exitCode) {
    core::queue.quit = true;
    core::queue.exitCode = exitCode;
}

}  // namespace platform
