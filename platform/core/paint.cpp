// Update regions and the paint calls that read and clear them, kept as on Win32.
#include "platform/core/core.h"
#include "platform/draw.h"

namespace core {

// Parts outside the client area are cut off first, so an area wholly outside it changes nothing,
// not even the erase flag.
void addToUpdate(platform::Window window, const platform::Rect& clientArea, bool erase) {
    WindowCore* w = coreOf(window);
    if (!w || !isShown(window)) return;
    platform::Rect part = intersect(clientArea, clientRect(window));
    if (isEmpty(part)) return;
    // The union is a bounding box: (0, 0, 10, 10) and (90, 90, 100, 100) together make the whole
    // (0, 0, 100, 100) wait for paint.
    w->update.bounds = unite(w->update.bounds, part);
    w->update.erase = w->update.erase || erase;
}

void fitUpdateToClient(platform::Window window) {
    if (WindowCore* w = coreOf(window)) w->update.bounds = intersect(w->update.bounds, clientRect(window));
}

bool needsPaint(platform::Window window) {
    WindowCore* w = coreOf(window);
    return w && isShown(window) && !isEmpty(w->update.bounds);
}

}  // namespace core

namespace platform {

bool getUpdateRect(Window window, Rect* rect) {
    core::WindowCore* w = core::coreOf(window);
    Rect update = w ? w->update.bounds : Rect{};
    if (rect) *rect = update;
    return !core::isEmpty(update);
}

// A null rect clears everything. Otherwise only a full-width or full-height strip at an edge
// shrinks the bounds: (0, 0, 100, 100) less (0, 0, 100, 40) leaves (0, 40, 100, 100), while a hole
// in the middle leaves them as they were.
void validateRect(Window window, const Rect* rect) {
    core::WindowCore* w = core::coreOf(window);
    if (!w) return;
    w->update.bounds = rect ? core::boundsOfDifference(w->update.bounds, *rect) : Rect{};
    if (core::isEmpty(w->update.bounds)) w->update = {};
}

void invalidateRect(Window window, const Rect* rect, bool erase) {
    if (core::coreOf(window)) core::addToUpdate(window, rect ? *rect : core::clientRect(window), erase);
}

Dc beginPaint(Window window, PaintInfo& paint) {
    paint = {};
    core::WindowCore* w = core::coreOf(window);
    if (!w) return nullptr;
    paint.paint = w->update.bounds;
    bool erase = w->update.erase;
    // Cleared before the erase message goes out, so that whatever its handler invalidates is kept
    // for the next paint.
    w->update = {};
    paint.dc = getDC(window);
    if (erase) core::sendMessage(window, WmEraseBkgnd, WParam(paint.dc), 0);
    return paint.dc;
}

void endPaint(Window window, const PaintInfo& paint) {
    if (paint.dc) releaseDC(window, paint.dc);
}

void updateWindow(Window window) {
    // Goes straight to the window procedure, ahead of anything waiting in the queue.
    if (core::needsPaint(window)) core::sendMessage(window, WmPaint, 0, 0);
}

}  // namespace platform
