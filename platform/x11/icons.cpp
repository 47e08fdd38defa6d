// Icon and cursor files (.ico, .cur) decoded to straight-alpha ARGB: the entry nearest the wanted size.
#include <cstdlib>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

// Turns the bytes of an icon or cursor file into one top-down ARGB image. decodeIconFile checks
// the header, reads the directory through readEntry, keeps the entry that better prefers and
// passes its bytes to decodeDib, which combines colours and mask. Numbers are put together byte by
// byte as little-endian, so the data needs no alignment. An empty argb tells the caller that
// nothing could be decoded.
unsigned read16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
std::uint32_t read32(const unsigned char* p) { return read16(p) | std::uint32_t(read16(p + 2)) << 16; }

struct Entry {
    int width = 0, height = 0, bits = 0;
    int hotX = 0, hotY = 0;
    std::size_t offset = 0, size = 0;
};

Entry readEntry(const unsigned char* p, bool cursor) {
    Entry e;
    // The size is a single byte, so 0 stands for 256.
    e.width = p[0] ? p[0] : 256;
    e.height = p[1] ? p[1] : 256;
    if (cursor) {
        // Cursors keep the hot spot where icons keep planes and bit depth, so bits stays 0 here
        // and decodeIconFile fills it from the bitmap header.
        e.hotX = int(read16(p + 4));
        e.hotY = int(read16(p + 6));
    } else {
        e.bits = int(read16(p + 6));
    }
    e.size = read32(p + 8);
    e.offset = read32(p + 12);
    return e;
}

// Distance in width decides first, then depth. With 32 wanted, widths 16 and 48 are both 16 away,
// so the deeper one wins; on a full tie the earlier entry stays.
bool better(const Entry& candidate, const Entry& best, int wanted) {
    int dc = std::abs(candidate.width - wanted), db = std::abs(best.width - wanted);
    return dc < db || (dc == db && candidate.bits > best.bits);
}

// Rows are padded to whole 4-byte units: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
std::size_t rowBytes(int width, int bits) { return (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4; }

std::uint32_t indexedPixel(const unsigned char* row, int x, int bits, const unsigned char* palette, std::size_t colours) {
    unsigned index = 0;
    if (bits == 8) index = row[x];
    else if (bits == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    else index = (row[x / 8] >> (7 - x % 8)) & 1;
    // An index beyond the palette gives 0, which decodeDib turns into opaque black unless the mask
    // hides the pixel.
    if (index >= colours) return 0;
    const unsigned char* c = palette + 4 * index;
    return 0xFF000000u | std::uint32_t(c[2]) << 16 | std::uint32_t(c[1]) << 8 | c[0];
}

std::uint32_t colourAt(const unsigned char* row, int x, int bits, const unsigned char* palette, std::size_t colours) {
    if (bits == 32) return read32(row + 4 * x);
    if (bits == 24) return 0xFF000000u | std::uint32_t(row[3 * x + 2]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    return indexedPixel(row, x, bits, palette, colours);
}

// The AND mask marks see-through pixels; a 32-bit image with alpha of its own ignores it.
IconImage decodeDib(const unsigned char* data, std::size_t size, const Entry& entry) {
    IconImage image;
    if (size < 40 || read32(data) < 40) return image;
    // The header's height counts the colour rows and the mask rows together, so a 32-pixel icon
    // says 64.
    int width = int(read32(data + 4)), height = int(read32(data + 8)) / 2, bits = int(read16(data + 14));
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || read32(data + 16) != 0) return image;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return image;
    // A colour count of 0 means a full palette, such as 16 entries at 4 bits; 24 and 32 bits have
    // none here.
    std::size_t colours = bits <= 8 ? (read32(data + 32) ? read32(data + 32) : std::size_t(1) << bits) : 0;
    const unsigned char* palette = data + read32(data);
    const unsigned char* pixels = palette + 4 * colours;
    const unsigned char* mask = pixels + rowBytes(width, bits) * std::size_t(height);
    if (mask + rowBytes(width, 1) * std::size_t(height) > data + size) return image;
    image.width = width;
    image.height = height;
    image.hotX = entry.hotX;
    image.hotY = entry.hotY;
    image.argb.resize(std::size_t(width) * std::size_t(height));
    bool ownAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom up: at height 32, output row 0 comes from stored row 31.
        const unsigned char* row = pixels + rowBytes(width, bits) * std::size_t(height - 1 - y);
        const unsigned char* maskRow = mask + rowBytes(width, 1) * std::size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = colourAt(row, x, bits, palette, colours);
            // Tested before the mask is applied, so it reflects the alpha in the file.
            if (bits == 32 && pixel >> 24) ownAlpha = true;
            if ((maskRow[x / 8] >> (7 - x % 8)) & 1) pixel &= 0x00FFFFFF;
            else if (bits != 32) pixel |= 0xFF000000u;
            image.argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel;
        }
    }
    // Alpha of 0 in every pixel means the file left it unused, and the image would be invisible.
    // The mask then decides alone; this has to wait until all pixels have been seen.
    if (bits == 32 && !ownAlpha)
        for (std::size_t i = 0; i < image.argb.size(); ++i) {
            const unsigned char* maskRow = mask + rowBytes(width, 1) * std::size_t(height - 1 - int(i) / width);
            int x = int(i) % width;
            bool seeThrough = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            image.argb[i] = seeThrough ? 0 : image.argb[i] | 0xFF000000u;
        }
    return image;
}

}  // namespace

IconImage decodeIconFile(const unsigned char* data, std::size_t size, int wantedSize) {
    if (!data || size < 6 || read16(data) != 0) return {};
    unsigned type = read16(data + 2), count = read16(data + 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + 16 * std::size_t(count) > size) return {};
    Entry best;
    bool found = false;
    for (unsigned i = 0; i < count; ++i) {
        Entry e = readEntry(data + 6 + 16 * i, type == 2);
        // An entry that reaches past the end of the file is skipped and the others still compete.
        // The 40 bytes are the bitmap header, which also keeps the depth read below in range.
        if (e.offset + 40 > size || e.offset + e.size > size) continue;
        if (type == 2) e.bits = int(read16(data + e.offset + 14));
        if (!found || better(e, best, wantedSize)) best = e;
        found = true;
    }
    if (!found) return {};
    return decodeDib(data + best.offset, best.size, best);
}

}  // namespace x11
