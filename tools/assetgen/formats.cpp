// BMP, WAV, CUR and ICO encoders, little-endian as Windows reads them, and the PNG of the review sheet.
#include "tools/assetgen/formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x1234 is written as 34 12. Bits above the sixteenth are dropped, which is how
// negative samples cast to 16 bits and the halves from put32 pass through unchanged.
void put16(Bytes& out, unsigned v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putText(Bytes& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// Rounds a row up to a multiple of four bytes, as BMP data requires. A width of 51 at 24 bits is
// 153 bytes of pixels and gives 156.
int rowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// The 40-byte header shared by bitmaps, cursors and icons. A positive height means the rows are
// stored bottom first, so the row writers all count y downward.
void putInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageSize, int colours) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0);   // uncompressed
    put32(out, imageSize);
    put32(out, 2835);   // 72 dpi
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
}

const std::uint8_t* pixel(const Picture& picture, int x, int y) {
    return &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x)];
}

// The one-bit mask has no partial coverage, so alpha is cut at half: 127 is transparent and 128
// opaque.
bool opaque(const PointerImage& image, int x, int y) {
    return image.alpha[static_cast<std::size_t>(y) * image.picture.width + x] >= 128;
}

// Palette entries are 0xRRGGBB, compared by squared distance. On a tie the earlier entry wins, and
// an empty palette yields 0.
int nearestEntry(const Palette& palette, const std::uint8_t* p) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = static_cast<long>(palette[i] >> 16 & 0xff) - p[0];
        const long dg = static_cast<long>(palette[i] >> 8 & 0xff) - p[1];
        const long db = static_cast<long>(palette[i] & 0xff) - p[2];
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return best;
}

// AND mask rows, bottom row first: a set bit lets the screen through.
void putAndMask(Bytes& out, const PointerImage& image) {
    const int w = image.picture.width, stride = rowBytes(w, 1);
    for (int y = image.picture.height - 1; y >= 0; --y) {
        // Starting from zeros leaves the padding bits clear; the leftmost pixel of each group of
        // eight takes the highest bit.
        Bytes row(stride, 0);
        for (int x = 0; x < w; ++x)
            if (!opaque(image, x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

void putPalettedRows(Bytes& out, const PointerImage& image, const Palette& palette, int bitsPerPixel) {
    const int w = image.picture.width, stride = rowBytes(w, bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    for (int y = image.picture.height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < w; ++x) {
            // Windows combines these colours with the screen by XOR where the mask bit is set, so
            // transparent pixels use entry 0, which has to be black for the screen to show through
            // unchanged.
            const int index = opaque(image, x, y) ? nearestEntry(palette, pixel(image.picture, x, y)) : 0;
            // The first pixel of a byte goes in its high bits: at 4 bits, x = 0 shifts by 4 and x
            // = 1 by 0.
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// Four bytes a pixel keep each row a multiple of four, so no padding is needed. Colour is cleared
// where alpha is zero, so that readers that use only the mask leave those pixels alone.
void putBgraRows(Bytes& out, const PointerImage& image) {
    for (int y = image.picture.height - 1; y >= 0; --y)
        for (int x = 0; x < image.picture.width; ++x) {
            const std::uint8_t* p = pixel(image.picture, x, y);
            const std::uint8_t a = image.alpha[static_cast<std::size_t>(y) * image.picture.width + x];
            out.push_back(a ? p[2] : 0);
            out.push_back(a ? p[1] : 0);
            out.push_back(a ? p[0] : 0);
            out.push_back(a);
        }
}

Bytes cursorImage(const PointerImage& image, const Palette& palette, int bitsPerPixel) {
    const int w = image.picture.width, h = image.picture.height;
    // Colour rows plus mask rows: a 32 by 32 cursor at 4 bits takes (16 + 4) * 32 = 640 bytes.
    const std::uint32_t size = (rowBytes(w, bitsPerPixel) + rowBytes(w, 1)) * h;
    const int colours = 1 << bitsPerPixel;
    Bytes out;
    // The header's height is doubled because it counts the colour rows and the mask rows together.
    putInfoHeader(out, w, 2 * h, bitsPerPixel, size, colours);
    // The table is written at its full length of 2 or 16 and filled up with black, since the pixel
    // rows are expected right after it. Little-endian order turns 0xRRGGBB into the blue, green,
    // red, zero that the format uses.
    for (int i = 0; i < colours; ++i) put32(out, i < static_cast<int>(palette.size()) ? palette[i] : 0);
    putPalettedRows(out, image, palette, bitsPerPixel);
    putAndMask(out, image);
    return out;
}

Bytes iconImage(const PointerImage& image) {
    const int w = image.picture.width, h = image.picture.height;
    Bytes out;
    putInfoHeader(out, w, 2 * h, 32, (rowBytes(w, 32) + rowBytes(w, 1)) * h, 0);
    putBgraRows(out, image);
    putAndMask(out, image);
    return out;
}

// One 16-byte entry. The two fields depend on the file's type: the hot spot for a cursor, planes
// and bits per pixel for an icon. The offset counts from the start of the file.
void putDirectoryEntry(Bytes& out, const PointerImage& image, int colourCount, unsigned field1, unsigned field2,
                       std::size_t size, std::size_t offset) {
    // A width of 256 wraps to 0, which the format reads as 256.
    out.push_back(static_cast<std::uint8_t>(image.picture.width & 0xff));
    out.push_back(static_cast<std::uint8_t>(image.picture.height & 0xff));
    out.push_back(static_cast<std::uint8_t>(colourCount));
    out.push_back(0);
    put16(out, field1);
    put16(out, field2);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(offset));
}

}  // namespace

Bytes encodeBmp(const Picture& picture) {
    const int stride = rowBytes(picture.width, 24);
    const std::uint32_t imageSize = stride * picture.height;
    Bytes out;
    putText(out, "BM");
    // Total file size: the 14-byte file header, the 40-byte info header and the padded rows. The
    // same 54 bytes give the offset of the pixels below.
    put32(out, 14 + 40 + imageSize);
    put32(out, 0);
    put32(out, 14 + 40);
    putInfoHeader(out, picture.width, picture.height, 24, imageSize, 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = pixel(picture, x, y);
            out.insert(out.end(), {p[2], p[1], p[0]});
        }
        // Fills the row up to the stride with zero to three bytes; without them every later row
        // would be read shifted.
        out.insert(out.end(), stride - picture.width * 3, 0);
    }
    return out;
}

Bytes encodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    putText(out, "RIFF");
    // The RIFF size leaves out its own 8-byte start: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header make 36.
    put32(out, 36 + dataSize);
    putText(out, "WAVEfmt ");
    put32(out, 16);
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataSize);
    // Clamping comes first so that loud samples flatten instead of wrapping round. Full scale is
    // symmetric, -32767 to 32767, and the cast keeps the two's complement bits.
    for (float s : samples) put16(out, static_cast<std::uint16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

Bytes encodeCursor(const PointerImage& image, const Palette& palette, int hotX, int hotY) {
    // Up to two colours fit one bit a pixel; larger palettes use four bits, so their indices must
    // stay below 16.
    const int bitsPerPixel = palette.size() <= 2 ? 1 : 4;
    const Bytes body = cursorImage(image, palette, bitsPerPixel);
    Bytes out;
    put16(out, 0);
    put16(out, 2);   // cursor
    put16(out, 1);
    putDirectoryEntry(out, image, 1 << bitsPerPixel, hotX, hotY, body.size(), 6 + 16);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes encodeIcon(const std::vector<PointerImage>& images) {
    // Bodies are encoded before anything is written, because each directory entry needs the size
    // of its body and the sizes of those before it. Images at least 256 wide are stored as PNG,
    // smaller ones as bitmaps with a mask.
    std::vector<Bytes> bodies;
    for (const PointerImage& image : images)
        bodies.push_back(image.picture.width >= 256 ? encodePng(image) : iconImage(image));
    Bytes out;
    put16(out, 0);
    put16(out, 1);   // icon
    put16(out, static_cast<unsigned>(images.size()));
    // The first body follows the whole directory: with two images it starts at 6 + 32 = 38.
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        putDirectoryEntry(out, images[i], 0, 1, 32, bodies[i].size(), offset);
        offset += bodies[i].size();
    }
    for (const Bytes& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed first in the condition, so it is released even after a short write, and a
    // failure while buffered bytes are flushed is reported too.
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

void writePng(const std::string& path, const Picture& picture) {
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3))
        throw std::runtime_error("cannot write " + path);
}

Bytes encodePng(const PointerImage& image) {
    Bytes rgba;
    // Colour and alpha share the same pixel order, so a single index serves both; alpha is stored
    // as given, with colour not multiplied by it.
    for (std::size_t i = 0; i < image.alpha.size(); ++i) {
        const std::uint8_t* p = &image.picture.rgb[3 * i];
        rgba.insert(rgba.end(), {p[0], p[1], p[2], image.alpha[i]});
    }
    Bytes out;
    // stb hands over the encoded bytes through this callback, with the output vector passed as its
    // context.
    auto append = [](void* context, void* data, int size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
    };
    const int w = image.picture.width, h = image.picture.height;
    if (!stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4)) throw std::runtime_error("cannot encode a PNG");
    return out;
}

}  // namespace assetgen
