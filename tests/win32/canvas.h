// What the Windows backend's tests draw on: a memory context with a bitmap of its own.
#pragma once

#include <windows.h>

#include "platform/draw.h"

namespace wintest {

// A pixel in the context's own coordinates, which at a scale are the game's.
inline platform::Colour pixelAt(platform::Dc dc, int x, int y) {
    return platform::Colour(GetPixel(reinterpret_cast<HDC>(dc), x, y));
}

// Filled with one colour to begin with.
struct Canvas {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap;

    Canvas(int width, int height, platform::Colour fill) : bitmap(platform::createCompatibleBitmap(dc, width, height)) {
        platform::selectBitmap(dc, bitmap);
        platform::fillRect(dc, {0, 0, width, height}, fill);
    }
    ~Canvas() {
        platform::deleteDC(dc);
        platform::deleteBitmap(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    platform::Colour at(int x, int y) const { return pixelAt(dc, x, y); }
};

}  // namespace wintest
