// Update regions of the simulated windows, kept as bounds, and the paint calls that read and clear them.
#include "platform/draw.h"
#include "platform/sim/simulator.h"

namespace sim {

// A hidden window has nothing on screen to repair; showing it invalidates it whole.
void addToUpdate(platform::Window window, const platform::Rect& clientArea, bool erase) {
    if (!isLive(window) || !window->visible) return;
    platform::Rect part = intersect(clientArea, clientRect(window));
    if (isEmpty(part)) return;
    window->update = unite(window->update, part);
    window->eraseNeeded = window->eraseNeeded || erase;
}

}  // namespace sim

namespace platform {

bool getUpdateRect(Window window, Rect* rect) {
    bool live = sim::isLive(window);
    Rect update = live ? window->update : Rect{};
    if (rect) *rect = update;
    return !sim::isEmpty(update);
}

void validateRect(Window window, const Rect* rect) {
    if (!sim::isLive(window)) return;
    window->update = rect ? sim::boundsOfDifference(window->update, *rect) : Rect{};
    if (sim::isEmpty(window->update)) window->eraseNeeded = false;
}

void invalidateRect(Window window, const Rect* rect, bool erase) {
    if (!sim::isLive(window)) return;
    sim::addToUpdate(window, rect ? *rect : sim::clientRect(window), erase);
}

Dc beginPaint(Window window, PaintInfo& paint) {
    paint = {};
    if (!sim::isLive(window)) return nullptr;
    paint.paint = window->update;
    bool erase = window->eraseNeeded;
    validateRect(window, nullptr);
    paint.dc = getDC(window);
    if (erase) sim::sendMessage(window, WmEraseBkgnd, WParam(paint.dc), 0);
    return paint.dc;
}

void endPaint(Window window, const PaintInfo& paint) {
    if (paint.dc) releaseDC(window, paint.dc);
}

void updateWindow(Window window) {
    if (sim::isLive(window) && window->visible && !sim::isEmpty(window->update)) sim::sendMessage(window, WmPaint, 0, 0);
}

}  // namespace platform
