// The pixels one drawing operation works on: a memory context's bitmap or a locked part of a window.
#pragma once

#include <cstdint>

#include "platform/raster/window_pixels.h"

namespace raster {

// Pixel (x, y) of the context is at(x, y) for (x, y) inside `usable`, which lies inside the area asked for.
struct Surface {
    WindowPixels lent;
    platform::Rect usable;
    platform::Window lockedWindow = nullptr;
    platform::Rect lockedArea;
    bool locked = false;
    bool forWrite = false;
    std::uint32_t& at(int x, int y) const { return lent.pixels[(y + lent.offsetY) * lent.stride + x + lent.offsetX]; }
};

// The raster holds at most one window lock at a time; every open surface is closed before the next opens.
// `area`, `usable` and at() count device pixels.
Surface openSurface(platform::Dc dc, const platform::Rect& area, bool forWrite);
void closeSurface(Surface& surface);

bool isEmpty(const platform::Rect& rect);
platform::Rect intersection(const platform::Rect& a, const platform::Rect& b);
platform::Rect unite(const platform::Rect& a, const platform::Rect& b);
// Coordinates are kept far enough inside an int that a sum of two scaled by the largest scale still fits.
constexpr int farthest = 1 << 26;
int bounded(int value);
// A rectangle of program pixels as device pixels: each edge through toDevice, so that rectangles sharing an edge
// share it on the screen too.
platform::Rect scaled(const platform::Rect& rect, platform::DeviceScale scale);

}  // namespace raster
