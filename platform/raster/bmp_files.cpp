// BMP headers, and the palette BMPs: the picture decoder misreads the palettes of old headers and reads no run-length encoding.
#include <algorithm>
#include <new>
#include <vector>

#include "platform/raster/bmp_files.h"
#include "platform/raster/objects.h"

namespace raster {
namespace {

// Checks an untrusted-length BMP header into a BmpLayout, then turns palette pixels into an XRGB
// bitmap or repacks a file whose pixels start late. readBmpLayout comes first: the other functions
// read through the offsets, sizes and palette pointer it fills in without checking them again, so
// they need a layout for which it returned true. decodePaletteBmp expands runs or packed bits into
// one index per pixel, in file row order, and a last pass looks up colours and turns the rows
// top-down. The layout's palette points into the caller's data, which must outlive it.
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t bitFields = 3;

// Widening before the shift keeps the arithmetic unsigned, so read32 can move the upper half up 16
// bits without signed overflow. Bytes 36 00 00 00 (hex) read as 54.
std::uint32_t read16(const unsigned char* at) { return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8; }
std::uint32_t read32(const unsigned char* at) { return read16(at) | read16(at + 2) << 16; }

bool knownHeaderSize(std::uint32_t size) {
    return size == coreHeaderSize || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Later code relies on this pairing: a depth of 8 or less is 1, 4 or 8, so palette sizes and bit
// masks can be computed by shifting.
bool knownEncoding(int bits, std::uint32_t compression) {
    switch (compression) {
    case 0: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case bmpRle8: return bits == 8;
    case bmpRle4: return bits == 4;
    case bitFields: return bits == 16 || bits == 32;
    }
    return false;
}

// The 12-byte header holds unsigned 16-bit sizes, so its height cannot be negative, and it has no
// compression field, which leaves the layout's 0. In the longer headers the height is signed, and
// it goes out as 64 bits so that the caller can negate even the lowest 32-bit value.
void readSizes(const unsigned char* info, std::uint32_t headerSize, BmpLayout& layout, std::int64_t& height) {
    if (headerSize == coreHeaderSize) {
        layout.width = int(read16(info + 4));
        height = read16(info + 6);
        layout.bitsPerPixel = int(read16(info + 10));
        return;
    }
    layout.width = int(std::int32_t(read32(info + 4)));
    height = std::int32_t(read32(info + 8));
    layout.bitsPerPixel = int(read16(info + 14));
    layout.compression = read32(info + 16);
}

// True-colour files pass with no palette. Otherwise a colour count of 0, or one too large for the
// depth, means the full palette.
bool placePalette(const unsigned char* data, std::size_t size, std::uint32_t headerSize, BmpLayout& layout) {
    if (layout.bitsPerPixel > 8) return true;
    std::uint32_t used = headerSize == coreHeaderSize ? 0 : read32(data + fileHeaderSize + 32);
    int most = 1 << layout.bitsPerPixel;
    layout.paletteEntries = used == 0 || used > std::uint32_t(most) ? most : int(used);
    layout.paletteEntrySize = headerSize == coreHeaderSize ? 3 : 4;
    std::size_t start = fileHeaderSize + headerSize;
    // Only entries that lie between the header and the pixels, and inside the file, count. With a
    // 40-byte header and pixels at 118, (118 - 54) / 4 leaves 16 entries even if 256 were claimed.
    std::size_t end = std::min<std::size_t>(layout.pixelOffset, size);
    int present = end > start ? int((end - start) / std::size_t(layout.paletteEntrySize)) : 0;
    layout.paletteEntries = std::min(layout.paletteEntries, present);
    layout.palette = data + start;
    return layout.paletteEntries > 0;
}

bool pixelsFit(std::size_t size, const BmpLayout& layout) {
    // Run-length data has no size known in advance, so one byte is enough here and RunDecoder
    // checks bounds as it reads.
    if (layout.compression == bmpRle8 || layout.compression == bmpRle4) return layout.pixelOffset < size;
    // Rows are padded to four bytes: 10 pixels of 4 bits are 40 bits, which take 8 bytes. The
    // 64-bit sums cannot wrap for sides up to maxPictureSide.
    std::uint64_t rowBytes = (std::uint64_t(layout.width) * std::uint64_t(layout.bitsPerPixel) + 31) / 32 * 4;
    return std::uint64_t(layout.pixelOffset) + rowBytes * std::uint64_t(layout.height) <= size;
}

}  // namespace

bool looksLikeBmp(const unsigned char* data, std::size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

bool readBmpLayout(const unsigned char* data, std::size_t size, BmpLayout& layout) {
    layout = {};
    // The pixel offset and the header size are read next, and they end at byte 18.
    if (!looksLikeBmp(data, size) || size < fileHeaderSize + 4) return false;
    layout.pixelOffset = read32(data + 10);
    std::uint32_t headerSize = read32(data + fileHeaderSize);
    if (!knownHeaderSize(headerSize) || size < fileHeaderSize + headerSize) return false;
    layout.headerSize = headerSize;
    std::int64_t height = 0;
    readSizes(data + fileHeaderSize, headerSize, layout, height);
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (layout.width <= 0 || height <= 0 || layout.width > maxPictureSide || height > maxPictureSide) return false;
    layout.height = int(height);
    if (!knownEncoding(layout.bitsPerPixel, layout.compression)) return false;
    if (layout.topDown && (layout.compression == bmpRle8 || layout.compression == bmpRle4)) return false;
    // The palette is placed only after the depth is known to be valid, since its size is 1 shifted
    // by that depth.
    return placePalette(data, size, headerSize, layout) && pixelsFit(size, layout);
}

std::size_t packedPixelOffset(const BmpLayout& layout) {
    // Bit fields after a 40-byte header take three 4-byte masks, so the pixels then start at 14 +
    // 40 + 12 = 66.
    bool masksFollow = layout.compression == bitFields && (layout.headerSize == 40 || layout.headerSize == 56);
    return fileHeaderSize + layout.headerSize + (masksFollow ? 12 : 0);
}

std::vector<unsigned char> withoutGapBeforePixels(const unsigned char* data, std::size_t size, const BmpLayout& layout) {
    std::size_t packed = packedPixelOffset(layout);
    if (layout.pixelOffset < packed) return {};
    std::vector<unsigned char> copy(data, data + packed);
    copy.insert(copy.end(), data + layout.pixelOffset, data + size);
    // The pixel offset stored at byte 10, little-endian, must name the new place. With pixels at
    // 70 and a packed start of 54, 16 bytes go and the field becomes 54.
    for (int i = 0; i < 4; ++i) copy[10 + std::size_t(i)] = static_cast<unsigned char>(packed >> (8 * i));
    return copy;
}

namespace {

// Runs write palette indices; pixels the runs skip keep index 0, as a fresh bitmap would show them.
struct RunDecoder {
    const unsigned char* at;
    const unsigned char* end;
    const BmpLayout& layout;
    std::vector<std::uint8_t>& indices;
    int x = 0, row = 0;   // row 0 is the bottom line

    void put(std::uint8_t index) {
        if (x < layout.width && row < layout.height) indices[std::size_t(row) * std::size_t(layout.width) + std::size_t(x)] = index;
        // x stops at the width, so a run that is too long loses its tail instead of spilling into
        // the next row.
        x = std::min(x + 1, layout.width);
    }
    // In RLE4 a byte holds two pixels, high half first: a run of 5 with value 0x12 gives 1, 2, 1,
    // 2, 1.
    std::uint8_t nibbleOrByte(std::uint8_t value, int i) const {
        if (layout.compression == bmpRle8) return value;
        return i % 2 == 0 ? value >> 4 : value & 0x0F;
    }
    bool literal(int count) {
        int bytes = layout.compression == bmpRle8 ? count : (count + 1) / 2;
        // Literal pixels are padded to an even byte count: 5 RLE4 pixels fill 3 bytes and take up
        // 4. The padding must be skipped too, or the next pair would be read out of step.
        int padded = (bytes + 1) / 2 * 2;
        if (end - at < padded) return false;
        for (int i = 0; i < count; ++i) put(nibbleOrByte(at[layout.compression == bmpRle8 ? i : i / 2], i));
        at += padded;
        return true;
    }
    // Code 0 ends the line, 2 moves the position right and up by the next two bytes, and 3 or more
    // is a count of literal pixels. Code 1 does not get here, as run handles it.
    bool escape(std::uint8_t code) {
        if (code == 0) {
            x = 0;
            ++row;
            return true;
        }
        if (code != 2) return literal(code);
        if (end - at < 2) return false;
        x = std::min(x + at[0], layout.width);
        row += at[1];
        at += 2;
        return true;
    }
    // True at the end-of-picture mark, or when the runs stop after the last row.
    bool run() {
        while (end - at >= 2 && row < layout.height) {
            std::uint8_t count = at[0], value = at[1];
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i) put(nibbleOrByte(value, i));
            } else if (value == 1) {
                return true;
            } else if (!escape(value)) {
                return false;
            }
        }
        return row >= layout.height || end - at < 2;
    }
};

std::uint32_t paletteColour(const BmpLayout& layout, std::uint8_t index) {
    // An index past the stored entries becomes black, so a short palette is not read beyond its
    // end.
    if (index >= layout.paletteEntries) return 0;
    const unsigned char* entry = layout.palette + std::size_t(index) * std::size_t(layout.paletteEntrySize);
    // Entries are stored blue, green, red: bytes 10 20 30 (hex) give 0x302010.
    return std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0];
}

// Indices in the file's row order; the caller checked that every row lies inside the file.
void readPlainIndices(const unsigned char* data, const BmpLayout& layout, std::vector<std::uint8_t>& indices) {
    std::size_t rowBytes = (std::size_t(layout.width) * std::size_t(layout.bitsPerPixel) + 31) / 32 * 4;
    int bits = layout.bitsPerPixel;
    unsigned mask = (1u << bits) - 1;
    for (int row = 0; row < layout.height; ++row) {
        const unsigned char* line = data + layout.pixelOffset + std::size_t(row) * rowBytes;
        for (int x = 0; x < layout.width; ++x) {
            std::size_t bit = std::size_t(x) * std::size_t(bits);
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so
            // byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is taken.
            int shift = 8 - bits - int(bit % 8);
            indices[std::size_t(row) * std::size_t(layout.width) + std::size_t(x)] = std::uint8_t((line[bit / 8] >> shift) & mask);
        }
    }
}

platform::Bitmap bitmapFromIndices(const std::vector<std::uint8_t>& indices, const BmpLayout& layout) {
    platform::Bitmap bitmap = newBitmap(layout.width, layout.height, 1);
    if (!bitmap) return nullptr;
    for (int row = 0; row < layout.height; ++row) {
        // Bottom-up files store the last line first: with height 3, file row 0 goes to y = 2.
        int y = layout.topDown ? row : layout.height - 1 - row;
        std::uint32_t* line = bitmap->pixels.data() + std::size_t(y) * std::size_t(layout.width);
        const std::uint8_t* from = indices.data() + std::size_t(row) * std::size_t(layout.width);
        for (int x = 0; x < layout.width; ++x) line[x] = paletteColour(layout, from[x]);
    }
    return bitmap;
}

}  // namespace

platform::Bitmap decodePaletteBmp(const unsigned char* data, std::size_t size, const BmpLayout& layout) {
    std::vector<std::uint8_t> indices;
    try {
        // Zero-filling gives skipped pixels their index 0. The largest accepted picture needs
        // 16384 * 16384 bytes, so running out of memory is answered with null.
        indices.assign(std::size_t(layout.width) * std::size_t(layout.height), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (layout.compression == bmpRle8 || layout.compression == bmpRle4) {
        RunDecoder decoder{data + layout.pixelOffset, data + size, layout, indices};
        if (!decoder.run()) return nullptr;
    } else {
        readPlainIndices(data, layout, indices);
    }
    return bitmapFromIndices(indices, layout);
}

}  // namespace raster
