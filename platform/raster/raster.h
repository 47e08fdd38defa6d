// The software raster's interface for the backends and the tests: a bitmap's pixels, colours, PNG files.
#pragma once

#include <cstdint>

#include "platform/draw.h"

namespace raster {

// A bitmap's device pixels, XRGB (0x00RRGGBB), rows top-down; pixel (x, y) is pixels[y * stride + x].
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;
};
PixelView bitmapPixels(platform::Bitmap bitmap);   // empty for null or a deleted bitmap

constexpr std::uint32_t pixelOf(platform::Colour colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
constexpr platform::Colour colourOf(std::uint32_t pixel) {
    return platform::rgb(int(pixel >> 16), int(pixel >> 8), int(pixel));
}

// Writes XRGB pixels as an RGB PNG file; false when the file cannot be written.
bool writePng(const char* path, const std::uint32_t* pixels, int width, int height, int stride);

}  // namespace raster
