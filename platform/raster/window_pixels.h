// What the software raster asks of the backend that links it: a window's pixels, and a note of drawn text.
#pragma once

#include <cstdint>

#include "platform/common/device_scale.h"
#include "platform/window.h"

namespace raster {

// The one colour no picture and no drawing of ours uses: a window that keeps pixels of its own starts out in it,
// and the desktop shows through it. Pictures are loaded with this value moved to a neighbour.
constexpr std::uint32_t clearPixel = 0x00FF00FF;

// Device pixels per program pixel, the same for every window and for the bitmaps the program makes: 1 to 3 in
// quarter steps. Windows keep their pixels at device size; drawing calls take program coordinates.
platform::DeviceScale deviceScale();

// Device pixels of a window's client area lent to the raster for one operation. Device pixel (x, y) is
// pixels[(y + offsetY) * stride + (x + offsetX)] for (x, y) inside `valid`; nothing outside `valid` is touched.
struct WindowPixels {
    std::uint32_t* pixels = nullptr;
    int stride = 0;
    int offsetX = 0, offsetY = 0;
    platform::Rect valid;
};

// `area` is the rectangle of device pixels the operation will read (and, with `forWrite`, write); the backend may
// lend more. Every lock is followed by one unlock with the same area. The raster holds at most one lock at a
// time, and writes leave the top byte of a pixel zero.
WindowPixels lockWindowPixels(platform::Window window, const platform::Rect& area, bool forWrite);
void unlockWindowPixels(platform::Window window, const platform::Rect& area, bool written);

// Called for every textOut on a window or a memory context, for the records of the simulator.
struct DrawnText {
    platform::Window window;   // null for a memory context
    int x, y;
    const char* face;
    int height;
    std::uint32_t colour;      // platform::Colour
    const char* text;
    int length;
    platform::Rect ink;        // every pixel a glyph covers, in program coordinates; empty without a face
};
void noteTextDrawn(const DrawnText& text);

}  // namespace raster
