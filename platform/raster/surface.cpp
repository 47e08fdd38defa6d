// Opening a context's pixels for one operation, and the rectangle arithmetic of clipping.
#include <algorithm>

#include "platform/raster/objects.h"
#include "platform/raster/surface.h"

namespace raster {

// Turns a drawing context into addressable device pixels for one operation and takes them back
// afterwards. openSurface chooses between a memory context's bitmap, used in place, and a window,
// whose pixels are locked for the requested area. Either way the area is clipped to what can be
// reached, and the caller must draw only inside that result, then call closeSurface to end the
// lock. Rectangles are half-open, so one whose right equals its left is empty.
bool isEmpty(const platform::Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Disjoint inputs give an inverted rectangle: spans 0 to 10 and 20 to 30 give left 20, right 10,
// which isEmpty reports as empty.
platform::Rect intersection(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// An empty operand is dropped, so its corner cannot stretch the result towards the origin.
platform::Rect unite(const platform::Rect& a, const platform::Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

int bounded(int value) { return std::clamp(value, -farthest, farthest); }

platform::Rect scaled(const platform::Rect& rect, platform::DeviceScale scale) {
    using platform::toDevice;
    return {toDevice(bounded(rect.left), scale), toDevice(bounded(rect.top), scale), toDevice(bounded(rect.right), scale),
            toDevice(bounded(rect.bottom), scale)};
}

namespace {

Surface openBitmap(platform::Bitmap bitmap, const platform::Rect& area) {
    Surface surface;
    surface.lent.pixels = bitmap->pixels.data();
    surface.lent.stride = bitmap->width;
    surface.lent.valid = {0, 0, bitmap->width, bitmap->height};
    surface.usable = intersection(area, surface.lent.valid);
    return surface;
}

// `locked` is set even when no pixels were lent, so closeSurface pairs each lock call with an
// unlock of the same window and area.
Surface openWindow(platform::Window window, const platform::Rect& area, bool forWrite) {
    Surface surface;
    surface.lent = lockWindowPixels(window, area, forWrite);
    surface.lockedWindow = window;
    surface.lockedArea = area;
    surface.locked = true;
    surface.forWrite = forWrite;
    surface.usable = surface.lent.pixels ? intersection(area, surface.lent.valid) : platform::Rect{};
    return surface;
}

}  // namespace

// A context that has nothing to draw on gives an empty surface, so every operation on it does nothing.
Surface openSurface(platform::Dc dc, const platform::Rect& area, bool forWrite) {
    if (!isLiveDc(dc) || isEmpty(area)) return {};
    if (!dc->forWindow) return dc->bitmap ? openBitmap(dc->bitmap, area) : Surface{};
    if (!dc->window) return {};
    return openWindow(dc->window, area, forWrite);
}

void closeSurface(Surface& surface) {
    // The window is told of a write only if some pixel was usable; the reset below makes a second
    // close do nothing.
    if (surface.locked) unlockWindowPixels(surface.lockedWindow, surface.lockedArea, surface.forWrite && !isEmpty(surface.usable));
    surface = {};
}

}  // namespace raster
