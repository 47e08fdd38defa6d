// Update regions: invalidating, validating, Expose events and the paint calls, kept as on Windows.
#include <algorithm>

#include "platform/draw.h"
#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Each window carries one pending rectangle and two flags, hasUpdate and eraseUpdate, and the
// calls here grow, shrink or consume that state. invalidateRect enlarges it through addToUpdate,
// validateRect cuts it down or drops it, and beginPaint hands it to the painter and clears it.
// updateWindow sends WmPaint at once when something is pending on a mapped window. handleExpose
// leaves this state alone and goes straight to pushPixels.
platform::Rect clientRect(platform::Window window) { return {0, 0, clientWidth(window), clientHeight(window)}; }

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool isEmpty(const platform::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool covers(const platform::Rect& outer, const platform::Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
}

// The region is kept as its bounding box; a validated band across the whole box shrinks it.
void subtract(platform::Rect& box, const platform::Rect& cut) {
    // With a box of {0, 0, 100, 80}, a cut of {0, 0, 100, 30} moves the top to 30. A cut from 30
    // to 50 would leave two pieces, which one rectangle cannot hold, so the box stays whole.
    if (cut.left <= box.left && cut.right >= box.right) {
        if (cut.top <= box.top && cut.bottom > box.top) box.top = cut.bottom;
        else if (cut.bottom >= box.bottom && cut.top < box.bottom) box.bottom = cut.top;
    } else if (cut.top <= box.top && cut.bottom >= box.bottom) {
        if (cut.left <= box.left && cut.right > box.left) box.left = cut.right;
        else if (cut.right >= box.right && cut.left < box.right) box.right = cut.left;
    }
}

}  // namespace

void addToUpdate(platform::Window window, const platform::Rect& rect, bool erase) {
    platform::Rect r = intersect(rect, clientRect(window));
    // An empty rectangle must stop here, since the min and max below would still stretch the box
    // towards it.
    if (isEmpty(r)) return;
    // Without hasUpdate the stored rectangle may be an old one, so it is replaced, not merged.
    if (!window->hasUpdate) window->update = r;
    else window->update = {std::min(window->update.left, r.left), std::min(window->update.top, r.top),
                           std::max(window->update.right, r.right), std::max(window->update.bottom, r.bottom)};
    window->hasUpdate = true;
    // Once asked for, erasing stays due until beginPaint or a full validation, even if later calls
    // pass false.
    window->eraseUpdate = window->eraseUpdate || erase;
}

// The window's own pixels are put back, as Windows keeps a layered window's pixels.
void handleExpose(platform::Window window, const XExposeEvent& event) {
    pushPixels(window, {event.x, event.y, event.x + event.width, event.y + event.height});
}

}  // namespace x11

namespace platform {

bool getUpdateRect(Window window, Rect* rect) {
    if (!x11::isOurWindow(window) || !window->hasUpdate) {
        if (rect) *rect = {};
        return false;
    }
    if (rect) *rect = window->update;
    return true;
}

void validateRect(Window window, const Rect* rect) {
    if (!x11::isOurWindow(window) || !window->hasUpdate) return;
    if (!rect || x11::covers(*rect, window->update)) {
        window->hasUpdate = false;
        window->eraseUpdate = false;
        return;
    }
    x11::subtract(window->update, *rect);
    if (x11::isEmpty(window->update)) window->hasUpdate = false;
}

void invalidateRect(Window window, const Rect* rect, bool erase) {
    if (!x11::isOurWindow(window)) return;
    x11::addToUpdate(window, rect ? *rect : x11::clientRect(window), erase);
}

Dc beginPaint(Window window, PaintInfo& paint) {
    paint = {};
    if (!x11::isOurWindow(window)) return nullptr;
    paint.paint = window->hasUpdate ? window->update : Rect{};
    bool erase = window->eraseUpdate;
    // Both flags are cleared before the erase message runs, so an invalidation made by its handler
    // stays pending for the next paint.
    window->hasUpdate = false;
    window->eraseUpdate = false;
    paint.dc = getDC(window);
    if (erase) x11::sendMessage(window, WmEraseBkgnd, WParam(paint.dc), 0);
    return paint.dc;
}

void endPaint(Window window, const PaintInfo& paint) {
    if (paint.dc) releaseDC(window, paint.dc);
}

void updateWindow(Window window) {
    // The procedure runs before this returns; an unmapped window keeps its update for later.
    if (x11::isOurWindow(window) && window->hasUpdate && window->mapped) x11::sendMessage(window, WmPaint, 0, 0);
}

}  // namespace platform
