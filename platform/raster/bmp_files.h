// BMP files: reading their headers to refuse what cannot be right, and decoding every kind, reduced as it is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/raster/picture_files.h"

namespace raster {

struct BmpLayout {
    int width = 0, height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;   // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    std::uint32_t headerSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t masks[3] = {};     // red, green, blue of 16- and 32-bit pixels
    std::uint32_t palette[256] = {};   // 0x00RRGGBB
    int paletteEntries = 0;
};

constexpr std::uint32_t bmpRle8 = 1;
constexpr std::uint32_t bmpRle4 = 2;
// The bytes at the start of a BMP that hold every header, bit field and palette entry it can have.
constexpr std::size_t bmpHeadSize = 14 + 124 + 12 + 256 * 4;

bool looksLikeBmp(const unsigned char* data, std::size_t size);
// From the first bytes of a file of `fileSize` (up to bmpHeadSize of them); false for a header that no program
// writes or a file too short for the palette, masks or pixels it claims.
bool readBmpLayout(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize, BmpLayout& layout);
// The picture sampled to `picture.width` x `picture.height` (at most the file's own size, set by the caller) into
// `picture.pixels`, reading only the rows kept; false when the runs are broken or the file cannot be read.
bool decodeBmp(const PictureSource& source, const BmpLayout& layout, DecodedPicture& picture);

}  // namespace raster
