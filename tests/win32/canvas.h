// What the Windows backend's tests draw on: a memory context with a bitmap of its own.
#pragma once

#include <windows.h>

#include "platform/draw.h"
#include "platform/win32/handles.h"

namespace wintest {

// The first screen pixel of game pixel (x, y) in a context at the device scale.
inline platform::Colour pixelAt(platform::Dc dc, int x, int y) {
    return platform::Colour(GetPixel(reinterpret_cast<HDC>(dc), win32::toDevice(x), win32::toDevice(y)));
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
