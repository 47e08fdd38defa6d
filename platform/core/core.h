// The window semantics the simulator and the X11 backend share: the queue in Win32's order, update regions, the
// paint calls and the default window procedure. Each backend supplies the calls of its part, at the end.
#pragma once

#include "platform/window.h"

namespace core {

// The update region, kept as its bounds in client coordinates; empty when the window needs no paint.
struct UpdateRegion {
    platform::Rect bounds;
    bool erase = false;   // the next beginPaint sends WmEraseBkgnd
};

// What every window keeps for these calls; each backend's WindowObject derives from it.
struct WindowCore {
    platform::WindowProc proc = nullptr;
    platform::ClassBrush brush = platform::ClassBrush::Null;
    UpdateRegion update;
};

bool isEmpty(const platform::Rect& r);
platform::Rect intersect(const platform::Rect& a, const platform::Rect& b);   // empty when they do not meet
platform::Rect unite(const platform::Rect& a, const platform::Rect& b);       // bounds of both
platform::Rect boundsOfDifference(const platform::Rect& a, const platform::Rect& b);   // bounds of a minus b

// A window that is not shown collects nothing: it has nothing on screen to repair, and showing it adds it whole.
void addToUpdate(platform::Window window, const platform::Rect& clientArea, bool erase);
void fitUpdateToClient(platform::Window window);   // after a resize, nothing outside the new client area waits
bool needsPaint(platform::Window window);          // shown, with a region that is not empty

platform::LResult sendMessage(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

// Input joins the queue behind the posted messages; a mouse move is merged into one for the same window that
// waits last. `shift` is the shift key's state when the input was made.
void queueInput(const platform::Message& message, bool shift = false);
bool peekNext(platform::Message& message);   // the next message by the queue's order, left in place
bool takeNext(platform::Message& message);   // the same, removed; a mouse message is prepared as Win32 does
bool shiftOfLastKey();                       // the shift state of the key message taken last
void dropMessagesOf(platform::Window window);
void clearQueue();

// The backend's part.
WindowCore* coreOf(platform::Window window);   // null for a window that is not ours or is destroyed
bool isShown(platform::Window window);         // on screen: it collects updates and gets WmPaint
platform::Rect clientRect(platform::Window window);   // (0, 0, width, height)
void destroyWindow(platform::Window window);
platform::Window windowToPaint();   // where the next WmPaint goes, in the backend's order; null for none
void takingMouseMessage(const platform::Message& message);   // just before its WmSetCursor

}  // namespace core
