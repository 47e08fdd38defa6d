// Filled rectangles, one-pixel frames and single pixels in a colour.
#include <algorithm>
#include <limits>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/surface.h"

namespace {

void fillArea(platform::Dc dc, const platform::Rect& rect, platform::Colour colour) {
    raster::Surface surface = raster::openSurface(dc, raster::scaled(rect, raster::scaleOf(dc)), true);
    const platform::Rect& area = surface.usable;
    std::uint32_t pixel = raster::pixelOf(colour);
    for (int y = area.top; y < area.bottom; ++y) std::fill_n(&surface.at(area.left, y), area.right - area.left, pixel);
    raster::closeSurface(surface);
}

}  // namespace

namespace platform {

// Right and bottom are exclusive; an empty or inverted rectangle fills nothing.
void fillRect(Dc dc, const Rect& rect, Colour colour) { fillArea(dc, rect, colour); }

// Each side is drawn on its own so that a window lends only the frame's pixels, not the inside.
void frameRect(Dc dc, const Rect& rect, Colour colour) {
    if (raster::isEmpty(rect)) return;
    fillArea(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fillArea(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fillArea(dc, {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, colour);
    fillArea(dc, {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, colour);
}

void setPixel(Dc dc, int x, int y, Colour colour) {
    if (x == std::numeric_limits<int>::max() || y == std::numeric_limits<int>::max()) return;
    fillArea(dc, {x, y, x + 1, y + 1}, colour);
}

}  // namespace platform
