// The queue fed from the X connection; waits block in poll on its descriptor.
// Ends from outside (a signal, the server gone) become a close of our windows, handled between messages.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Written by the signal handler and the lost connection, read by the pump; the pipe wakes a blocked wait.
struct OutsideEnd {
    volatile sig_atomic_t asked = 0;
    bool closePosted = false;
    int wakeRead = -1, wakeWrite = -1;
};

OutsideEnd outsideEnd;

void askToEnd() {
    outsideEnd.asked = 1;
    if (outsideEnd.wakeWrite >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t written = write(outsideEnd.wakeWrite, &byte, 1);
    }
}

void endSignalled(int) { askToEnd(); }

// Xlib calls fail harmlessly once the connection is gone, so the program can finish what it does and close.
int connectionLost(::Display*) { return 0; }
void connectionLostExit(::Display*, void*) { askToEnd(); }

void drainWakePipe() {
    char bytes[64];
    while (outsideEnd.wakeRead >= 0 && read(outsideEnd.wakeRead, bytes, sizeof bytes) > 0) {}
}

void postCloseOnce() {
    if (!outsideEnd.asked || outsideEnd.closePosted) return;
    drainWakePipe();
    for (auto& w : allWindows())
        if (!w.destroyed && !w.internal) {
            platform::postMessage(&w, platform::WmClose, 0, 0);
            outsideEnd.closePosted = true;
            return;
        }
}

void handleEvent(XEvent& event) {
    watchFullScreen(event);
    notePointerEvent(event);
    if (handleScreenChange(event)) return;
    switch (event.type) {
    case Expose:
        if (platform::Window window = findWindow(event.xexpose.window)) handleExpose(window, event.xexpose);
        break;
    case SelectionRequest:
    case SelectionClear:
        handleSelectionEvent(event);
        break;
    case ClientMessage:
        if (isComeBackRequest(event.xclient)) comeBack();
        break;
    case MapNotify:
        if (event.xmap.window == connection().keyboard) keyboardWindowMapped();
        followRootChild(event);
        break;
    case CreateNotify:
    case DestroyNotify:
    case UnmapNotify:
    case ReparentNotify:
    case ConfigureNotify:
    case CirculateNotify:
        followRootChild(event);
        break;
    default:
        handleInputEvent(event);
    }
}

}  // namespace

// Blocks until the server sends something or `timeoutMs` pass (-1: forever); a blinking caret, an ending sound, a
// window that takes its own size or a running opener to reap shortens it.
void waitForEvents(int timeoutMs) {
    Display* display = connection().display;
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    for (int due : {msUntilCaretBlink(), msUntilSoundSettles(), msUntilWindowsSettle(), msUntilChildrenReaped()})
        if (due >= 0 && (timeoutMs < 0 || due < timeoutMs)) timeoutMs = due;
    pollfd descriptors[] = {{ConnectionNumber(display), POLLIN, 0}, {outsideEnd.wakeRead, POLLIN, 0}};
    poll(descriptors, outsideEnd.wakeRead >= 0 ? 2 : 1, timeoutMs);
}

bool endAskedFromOutside() { return outsideEnd.asked != 0; }

void handlePendingEvents() {
    Display* display = connection().display;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        handleEvent(event);
    }
}

void pumpEvents() {
    presentMovedWindows();
    redrawKeyboardFrameIfWanted();
    handlePendingEvents();
    blinkCaret();
    settleSound();
    reapChildren();
    postCloseOnce();
}

void endOnSignalsAndLostConnection() {
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        outsideEnd.wakeRead = wake[0];
        outsideEnd.wakeWrite = wake[1];
    }
    struct sigaction action {};
    action.sa_handler = endSignalled;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
    XSetIOErrorHandler(connectionLost);
    XSetIOErrorExitHandler(connection().display, connectionLostExit, nullptr);
}

}  // namespace x11

// Repaints go to the windows in the order they were made.
platform::Window core::windowToPaint() {
    for (auto& w : x11::allWindows())
        if (needsPaint(&w)) return &w;
    return nullptr;
}

// A click made its window the focus one as the server sent it.
void core::takingMouseMessage(const platform::Message&) {}

namespace platform {

bool peekMessage(Message& message) {
    x11::pumpEvents();
    return core::peekNext(message);
}

bool getMessage(Message& message) {
    for (;;) {
        x11::pumpEvents();
        if (core::takeNext(message)) return message.message != WmQuit;
        x11::waitForEvents(-1);
    }
}

void waitMessage(std::uint32_t timeoutMs) {
    Message message;
    x11::pumpEvents();
    if (core::peekNext(message)) return;
    std::uint32_t start = tickCount();
    for (;;) {
        std::uint32_t waited = tickCount() - start;
        if (timeoutMs != waitForever && waited >= timeoutMs) return;
        x11::waitForEvents(timeoutMs == waitForever ? -1 : int(timeoutMs - waited));
        x11::pumpEvents();
        if (core::peekNext(message)) return;
    }
}

void translateMessage(const Message& message) {
    if (message.message != WmKeyDown) return;
    for (char ch : x11::typedText(message)) postMessage(message.window, WmChar, WParam(static_cast<unsigned char>(ch)), message.lParam);
}

}  // namespace platform
