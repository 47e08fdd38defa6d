// BMP files: reading their headers to refuse what cannot be right, and decoding the palette kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw.h"

namespace raster {

struct BmpLayout {
    int width = 0, height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;   // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t headerSize = 0;
    std::uint32_t pixelOffset = 0;
    const unsigned char* palette = nullptr;
    int paletteEntries = 0;
    int paletteEntrySize = 4;
};

constexpr std::uint32_t bmpRle8 = 1;
constexpr std::uint32_t bmpRle4 = 2;

bool looksLikeBmp(const unsigned char* data, std::size_t size);
// False for a header that no program writes or a file too short for the pixels it claims.
bool readBmpLayout(const unsigned char* data, std::size_t size, BmpLayout& layout);
// Where a true-colour BMP's pixels start when nothing lies between its headers and them.
std::size_t packedPixelOffset(const BmpLayout& layout);
// A copy without the gap some writers leave there, since the picture decoder reads the pixels straight on;
// empty when the pixels would overlap the headers.
std::vector<unsigned char> withoutGapBeforePixels(const unsigned char* data, std::size_t size, const BmpLayout& layout);
// A BMP of 1, 4 or 8 bits per pixel, plain or run-length encoded, as XRGB; null when the runs are broken.
platform::Bitmap decodePaletteBmp(const unsigned char* data, std::size_t size, const BmpLayout& layout);

}  // namespace raster
