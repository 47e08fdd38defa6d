// Sending to a window procedure, and the default one.
#include "platform/core/core.h"
#include "platform/draw.h"

namespace core {

// Runs the procedure at once, inside the caller; a window that is gone or has no procedure answers
// 0.
platform::LResult sendMessage(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    WindowCore* w = coreOf(window);
    if (!w || !w->proc) return 0;
    return w->proc(window, message, wParam, lParam);
}

}  // namespace core

namespace platform {

LResult dispatchMessage(const Message& message) { return core::sendMessage(message.window, message.message, message.wParam, message.lParam); }

LResult defWindowProc(Window window, std::uint32_t message, WParam wParam, LParam) {
    core::WindowCore* w = core::coreOf(window);
    if (!w) return 0;
    switch (message) {
    case WmClose:
        core::destroyWindow(window);
        return 0;
    // The empty pair is needed for its effect: beginPaint clears the update region, and without it
    // needsPaint would stay true after the message.
    case WmPaint: {
        PaintInfo paint;
        beginPaint(window, paint);
        endPaint(window, paint);
        return 0;
    }
    case WmEraseBkgnd:
        // With a null brush nothing is filled, and 0 reports the background as not erased.
        // Otherwise wParam carries the context that beginPaint obtained.
        if (w->brush == ClassBrush::Null) return 0;
        fillRect(Dc(wParam), core::clientRect(window), rgb(128, 128, 128));
        return 1;
    default:
        return 0;
    }
}

}  // namespace platform
