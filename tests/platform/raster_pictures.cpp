// Picture loading: BMPs of every depth and order, run-length BMPs, other formats, and files that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/raster/picture_files.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"
#include "tests/support/huge_pictures.h"
#include "tests/support/test_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// BMP fields are little-endian, so the low byte goes first; bits above the lower 16 are dropped by
// the casts.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 5 x 3 picture: odd width, so rows need padding and the low bit depths share bytes between pixels.
constexpr int pictureWidth = 5, pictureHeight = 3;
// Entries are 0x00RRGGBB and all 16 differ, so a pixel decoded with a wrong index shows up as a
// wrong colour.
const std::uint32_t palette[16] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x654321, 0xABCDEF,
                                   0x808080, 0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070};
// The index stays below 16 even at 8 bits, where the palette repeats. At (4, 2) the sum is 26,
// which gives index 10 at 4 or 8 bits and 0 at 1 bit.
int indexAt(int x, int y, int bits) { return (x * 3 + y * 7) % (1 << std::min(bits, 4)); }
// Each channel stays within its byte for this picture size, so none carries into the next: pixel
// (4, 2) is red 160, green 120, blue 6, or 0xA07806.
std::uint32_t colourAt(int x, int y) { return 0x00010000u * std::uint32_t(40 * x) + 0x100u * std::uint32_t(60 * y) + std::uint32_t(x + y); }
std::uint32_t expectedAt(int x, int y, int bits) { return bits <= 8 ? palette[indexAt(x, y, bits)] : colourAt(x, y); }

// Packs one row as a BMP stores it. Above 8 bits a pixel is written blue, green, red, with a zero
// byte more at 32 bits. Lower depths gather indices in `acc`, the leftmost pixel in the highest
// bits. Row 0 at 4 bits has indices 0, 3, 6, 9, 12 and becomes 03 69 C0 plus one padding byte.
Bytes packRow(int y, int bits) {
    Bytes row;
    std::uint32_t acc = 0;
    int filled = 0;
    for (int x = 0; x < pictureWidth; ++x) {
        if (bits > 8) {
            std::uint32_t c = colourAt(x, y);
            for (int shift : {0, 8, 16}) row.push_back(std::uint8_t(c >> shift));
            if (bits == 32) row.push_back(0);
            continue;
        }
        acc = acc << bits | std::uint32_t(indexAt(x, y, bits));
        filled += bits;
        // The low depths 1, 4 and 8 divide 8, so `filled` lands on 8 exactly and no pixel
        // straddles two bytes.
        if (filled == 8) row.push_back(std::uint8_t(acc)), acc = 0, filled = 0;
    }
    // Leftover pixels move up to the high end of the last byte: five 1-bit pixels 01010 are
    // shifted by 3 and give 0x50. The row is then padded to a multiple of 4 bytes, as BMP rows
    // must be.
    if (filled) row.push_back(std::uint8_t(acc << (8 - filled)));
    while (row.size() % 4) row.push_back(0);
    return row;
}

// The file and information headers and the palette of a BMP; `gap` bytes between them and the pixels, as some
// writers leave. A negative height is a top-down picture.
Bytes bmpHeader(int width, int height, int bits, std::uint32_t compression, int paletteEntries, std::size_t pixelBytes,
                int gap = 0) {
    // The pixel offset counts the 14-byte file header, the 40-byte information header, 4 bytes per
    // palette entry and the gap. An 8-bit file without a gap has its pixels at 54 + 1024 = 1078.
    std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(paletteEntries) + std::uint32_t(gap);
    Bytes file{'B', 'M'};
    put32(file, offset + std::uint32_t(pixelBytes));
    put32(file, 0);
    put32(file, offset);
    put32(file, 40);
    put32(file, std::uint32_t(width));
    // A negative height keeps its two's complement bits through the cast, which is how the file
    // marks a top-down picture.
    put32(file, std::uint32_t(height));
    put16(file, 1);
    put16(file, std::uint32_t(bits));
    put32(file, compression);
    // These zeros fill the rest of the 40-byte header. One of them is the count of colours used,
    // where zero stands for the full palette of the depth, so callers pass 1 << bits entries.
    for (int i = 0; i < 5; ++i) put32(file, 0);
    for (int i = 0; i < paletteEntries; ++i) put32(file, palette[i % 16]);
    // The filler is not zero, so a reader that takes the pixels from right after the palette,
    // instead of from the stored offset, gets wrong colours.
    file.insert(file.end(), std::size_t(gap), 0xEE);
    return file;
}

// The test picture at `bits` a pixel, its rows bottom-up or top-down.
Bytes bmpFile(int bits, bool topDown, int gap = 0) {
    int paletteEntries = bits <= 8 ? 1 << bits : 0;
    Bytes pixels;
    for (int i = 0; i < pictureHeight; ++i) {
        // `i` counts rows in file order. Bottom-up, the first row written is picture row 2,
        // matching the positive height given to the header below.
        Bytes row = packRow(topDown ? i : pictureHeight - 1 - i, bits);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    Bytes file = bmpHeader(pictureWidth, topDown ? -pictureHeight : pictureHeight, bits, 0, paletteEntries, pixels.size(), gap);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// A palette BMP whose pixels are the given run-length stream.
Bytes runLengthFile(int bits, int width, int height, const Bytes& runs) {
    // Compression 1 is the 8-bit run-length form and 2 the 4-bit one, so `bits` must be 8 or 4
    // here.
    Bytes file = bmpHeader(width, height, bits, bits == 8 ? 1 : 2, 1 << bits, runs.size());
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

// `folder` is declared before `path` because members are built in that order and `path` is made
// from it. The temporary stream is closed at the end of its statement, so the bytes are on disk
// before a test opens the file.
struct PictureFile {
    const support::TestFolder folder;
    const std::filesystem::path path;
    explicit PictureFile(const Bytes& bytes, const char* name = "picture.bmp") : path(folder.path / name) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// Owns the bitmap it loads, and copying is barred so that it is deleted once. The file object
// lives only inside the constructor, so the pixels are looked at after it is gone. `bitmap` is
// null when the loader refuses the file, and the destructor passes that null on to deleteBitmap.
struct Loaded {
    platform::Bitmap bitmap;
    explicit Loaded(const Bytes& bytes, platform::Size drawnAt = {}) {
        PictureFile file(bytes);
        bitmap = platform::loadImageFile(file.path.string().c_str(), drawnAt);
    }
    ~Loaded() { platform::deleteBitmap(bitmap); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    // Needs a bitmap that is not null and a position inside it; tests assert the first before
    // reading. `stride` counts pixels, not bytes, and the top byte is masked off so only the
    // colour is compared.
    std::uint32_t at(int x, int y) const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return view.pixels[y * view.stride + x] & 0x00FFFFFF;
    }
};

TEST(RasterPictures, BmpsOfEveryDepthInEitherRowOrder) {
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true})
            for (int gap : {0, 6}) {
                // A gap of 6 also moves the pixels off a 4-byte boundary, so the loader cannot
                // count on aligned rows.
                Loaded picture(bmpFile(bits, topDown, gap));
                ASSERT_NE(picture.bitmap, nullptr) << bits << " bits, top-down " << topDown << ", gap " << gap;
                EXPECT_EQ(platform::bitmapSize(picture.bitmap).width, pictureWidth);
                EXPECT_EQ(platform::bitmapSize(picture.bitmap).height, pictureHeight);
                for (int y = 0; y < pictureHeight; ++y)
                    for (int x = 0; x < pictureWidth; ++x)
                        EXPECT_EQ(picture.at(x, y), expectedAt(x, y, bits)) << bits << " bits, top-down " << topDown << ", gap " << gap << " at " << x << "," << y;
            }
}

TEST(RasterPictures, RunLengthBmps) {
    // 4 x 2, bottom row first: a run of three index 2 and one literal 5; then an absolute run 1 2 3 and a delta
    // over the last pixel, which keeps index 0.
    Bytes rle8{3, 2, 1, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 2, 1, 0, 0, 1};
    // The stream reads in pairs: 3 2 and 1 5 fill the bottom row, 0 0 ends it. Then 0 3 announces
    // three literal bytes, 1 2 3, followed by a padding byte to keep the count even. 0 2 1 0 moves
    // one pixel right and no rows up, and 0 1 ends the picture.
    Loaded eight(runLengthFile(8, 4, 2, rle8));
    ASSERT_NE(eight.bitmap, nullptr);
    const std::uint32_t top8[] = {palette[1], palette[2], palette[3], palette[0]};
    const std::uint32_t bottom8[] = {palette[2], palette[2], palette[2], palette[5]};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(eight.at(x, 0), top8[x]) << x;
        EXPECT_EQ(eight.at(x, 1), bottom8[x]) << x;
    }
    // 5 x 1 in nibbles: a run of five alternating 7 and 4.
    Loaded four(runLengthFile(4, 5, 1, {5, 0x74, 0, 1}));
    ASSERT_NE(four.bitmap, nullptr);
    // The byte 0x74 holds two indices, used in turn from the high nibble: even columns take 7, odd
    // ones 4.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(four.at(x, 0), palette[x % 2 ? 4 : 7]) << x;
    // The pair 0 5 promises five literal pixels, but only two bytes follow.
    Loaded broken(runLengthFile(8, 4, 2, {0, 5, 1, 2}));
    EXPECT_EQ(broken.bitmap, nullptr) << "an absolute run past the end of the file";
}

// The oldest BMP header: 16-bit sizes and three-byte palette entries.
TEST(RasterPictures, CoreHeaderPaletteBmp) {
    Bytes file{'B', 'M'};
    // The size adds up to 14 + 12 + 48 + 8 = 82 bytes, with the pixels at 74. The 8 bytes are two
    // rows of three nibbles, each padded to 4 bytes.
    put32(file, 14 + 12 + 16 * 3 + 8);
    put32(file, 0);
    put32(file, 14 + 12 + 16 * 3);
    put32(file, 12);
    put16(file, 3);
    put16(file, 2);
    put16(file, 1);
    put16(file, 4);
    // Entries are blue, green, red with no fourth byte; a reader stepping by 4 would drift from
    // the second entry on.
    for (int i = 0; i < 16; ++i) file.insert(file.end(), {std::uint8_t(palette[i]), std::uint8_t(palette[i] >> 8), std::uint8_t(palette[i] >> 16)});
    file.insert(file.end(), {0x12, 0x30, 0, 0, 0xF7, 0x60, 0, 0});   // bottom row 1 2 3, top row 15 7 6
    Loaded picture(file);
    ASSERT_NE(picture.bitmap, nullptr);
    const int expected[2][3] = {{15, 7, 6}, {1, 2, 3}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture.at(x, y), palette[expected[y][x]]) << x << "," << y;
}

TEST(RasterPictures, TheSeeThroughKeyMovesToANeighbour) {
    Bytes trueColour = bmpFile(24, false);
    // The first pixel of the bottom row in the file is picture pixel (0, 2).
    std::size_t first = trueColour.size() - 3 * 16;
    // Each 24-bit row is 15 bytes padded to 16, so three rows start 48 bytes before the end. The
    // bytes set are blue, green and red of the key colour 0xFF00FF.
    trueColour[first] = 0xFF, trueColour[first + 1] = 0x00, trueColour[first + 2] = 0xFF;
    // In the 8-bit file the palette starts at byte 54, right after the two headers, so bytes 54 to
    // 56 are the blue, green and red of entry 0.
    Bytes withPalette = bmpFile(8, false);
    // Palette entry 0, which pixel (0, 0) uses.
    withPalette[54] = 0xFF, withPalette[55] = 0x00, withPalette[56] = 0xFF;
    struct Case { Bytes file; int x, y; };
    const Case cases[] = {{trueColour, 0, 2}, {withPalette, 0, 0}};
    for (const Case& c : cases) {
        Loaded picture(c.file);
        ASSERT_NE(picture.bitmap, nullptr);
        // The key may not come out of a loaded picture as an ordinary colour, so red drops by one,
        // from 0xFF to 0xFE, whether the key stood in a pixel or in the palette.
        EXPECT_EQ(picture.at(c.x, c.y), 0x00FE00FFu);
        // Byte 28 of the file is the low byte of its bits per pixel, 24 or 8 here, which picks the
        // matching expected colour. Pixel (1, 1) has index 10 in the palette file, so changing
        // entry 0 leaves it alone.
        EXPECT_EQ(picture.at(1, 1), expectedAt(1, 1, c.file[28])) << "the other pixels keep their colour";
    }
}

TEST(RasterPictures, PngWrittenAndReadBack) {
    std::vector<std::uint32_t> pixels(6 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x00102030u * std::uint32_t(i % 7) + std::uint32_t(i);
    pixels[3] = raster::clearPixel;
    // The empty file only provides a folder and a path; writePng then writes over it.
    PictureFile file(Bytes{}, "shot.png");
    // A stride wider than the picture: only the first 3 of every 6 pixels belong to it.
    ASSERT_TRUE(raster::writePng(file.path.string().c_str(), pixels.data(), 3, 4, 6));
    platform::Bitmap bitmap = platform::loadImageFile(file.path.string().c_str());
    ASSERT_NE(bitmap, nullptr);
    raster::PixelView view = raster::bitmapPixels(bitmap);
    ASSERT_EQ(view.width, 3);
    ASSERT_EQ(view.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) {
            // The source is stepped by its own stride of 6, the loaded bitmap by the stride its
            // view reports: pixel (2, 3) was written from index 3 x 6 + 2 = 20.
            std::uint32_t written = pixels[std::size_t(y) * 6 + x];
            EXPECT_EQ(view.pixels[y * view.stride + x], written == raster::clearPixel ? 0x00FE00FFu : written) << x << "," << y;
        }
    platform::deleteBitmap(bitmap);
    // A path that cannot be opened is reported through the return value.
    EXPECT_FALSE(raster::writePng("/nonexistent-folder/shot.png", pixels.data(), 3, 4, 6));
}

// Works on its own copy and writes four little-endian bytes, so a 16-bit field takes its neighbour
// along. Offsets used below are 10 for the pixel offset, 14 header size, 18 width, 22 height, 28
// bits per pixel and 30 compression. `at` throws if the field lies outside the file.
Bytes withHeaderField(Bytes file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file.at(at + std::size_t(i)) = std::uint8_t(value >> (8 * i));
    return file;
}

TEST(RasterPictures, GarbageAndAbsurdFilesAreRefused) {
    Bytes good = bmpFile(8, false);
    // The headers and palette stay whole; only the last row loses its final 5 bytes.
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes headerOnly(good.begin(), good.begin() + 20);
    Bytes noise;
    for (int i = 0; i < 300; ++i) noise.push_back(std::uint8_t(i * 37 + 11));
    // The PNG signature, a chunk length of 13 and the chunk name, with none of the 13 bytes behind
    // them.
    Bytes pngStart{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    struct Case { const char* what; Bytes bytes; };
    // Most cases damage one field of a good file, so each refusal has one cause. The last writes
    // 16 | 3 << 16 at byte 28, setting 16 bits and compression 3 in one go; its masks would need
    // bytes 54 to 65, and the file has 60.
    const Case cases[] = {
        {"empty", {}},
        {"two letters", {'B', 'M'}},
        {"header only", headerOnly},
        {"truncated pixels", truncated},
        {"noise", noise},
        {"start of a PNG", pngStart},
        {"wider than 16384", withHeaderField(good, 18, 20000)},
        {"16384 square in a tiny file", withHeaderField(withHeaderField(good, 18, 16384), 22, 16384)},
        {"zero width", withHeaderField(good, 18, 0)},
        {"unknown header size", withHeaderField(good, 14, 77)},
        {"unknown compression", withHeaderField(good, 30, 9)},
        {"palette past the file", withHeaderField(good, 10, 0x7FFFFFF0)},
        {"true colour over its own header", withHeaderField(bmpFile(24, false), 10, 40)},
        {"bit fields past the file", withHeaderField(Bytes(good.begin(), good.begin() + 60), 28, 16 | 3 << 16)},
    };
    for (const Case& c : cases) {
        Loaded picture(c.bytes);
        EXPECT_EQ(picture.bitmap, nullptr) << c.what;
    }
    EXPECT_EQ(platform::loadImageFile("/nonexistent-folder/BACK.BMP"), nullptr);
    EXPECT_EQ(platform::loadImageFile(nullptr), nullptr);
}

// Four colours in quadrants, top-left, top-right, bottom-left, bottom-right: a pixel of a reduced picture tells
// where in the file it was read. Palette pictures take entries 1 to 4 of `palette`.
std::uint32_t quadrantColour(int x, int y, int width, int height, bool fromPalette) {
    // The two comparisons count as 0 or 1, giving 0 to 3 in reading order; the bottom-left
    // quadrant is 1 x 2 + 0 = 2.
    int quadrant = (y >= height / 2) * 2 + (x >= width / 2);
    const std::uint32_t trueColours[4] = {0xC01020, 0x20C010, 0x1020C0, 0xA0A0A0};
    return fromPalette ? palette[1 + quadrant] : trueColours[quadrant];
}

Bytes quadrantBmp(int width, int height) {
    // Rows are rounded up to a multiple of 4 bytes: 5 pixels would take 15 bytes and be stored in
    // 16.
    std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    Bytes file = bmpHeader(width, height, 24, 0, 0, rowBytes * std::size_t(height));
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = quadrantColour(x, row, width, height, false);
            file.insert(file.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
        }
        file.insert(file.end(), rowBytes - std::size_t(width) * 3, 0);
    }
    return file;
}

// 8-bit runs, bottom row first, each row in runs of at most 255.
Bytes quadrantRunLength(int width, int height) {
    Bytes runs;
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width;) {
            // A run stops at the middle of the row so that it holds one colour, and at 255 because
            // its length is one byte. A half row of 1500 pixels takes five runs of 255 and one of
            // 225.
            int half = x < width / 2 ? width / 2 : width;
            int count = std::min(255, half - x);
            runs.push_back(std::uint8_t(count));
            // The same quadrant number as in quadrantColour, plus one, so the expected colour is
            // found from the same palette entry.
            runs.push_back(std::uint8_t(1 + (row >= height / 2) * 2 + (x >= width / 2)));
            x += count;
        }
        // 0 0 ends a row and, after the last one, 0 1 ends the picture.
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    // The header goes together last because it stores the length of the finished run stream.
    Bytes file = bmpHeader(width, height, 8, 1, 256, runs.size());
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

Bytes quadrantPng(int width, int height) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = quadrantColour(x, y, width, height, false);
    PictureFile file(Bytes{}, "quadrants.png");
    raster::writePng(file.path.string().c_str(), pixels.data(), width, height, width);
    std::ifstream in(file.path, std::ios::binary);
    // Reads the whole file into memory while `file` is still alive, since the path belongs to its
    // folder.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The game stretches its backdrop to the work area: a picture asked for at a target comes at no more than the
// target, read from the file's pixels nearest to where its own land, and one claiming 16384 square costs no more.
TEST(RasterPictures, APictureLargerThanItsTargetComesAtTheTargetWithItsLook) {
    const platform::Size target{1920, 1080};
    enum class Look { Quadrants, PaletteQuadrants, Red };
    struct Case { const char* what; Bytes bytes; int width, height; Look look; };
    // Each axis is limited by itself, without keeping the proportions: 600 x 3000 stays 600 wide
    // and only its height drops to 1080. A width of 0 marks a file that must be refused. The 2400
    // x 1200 PNG has 2,880,000 pixels, under four times the target's 2,073,600.
    const Case cases[] = {
        {"24 bits, 4000 x 2400", quadrantBmp(4000, 2400), 1920, 1080, Look::Quadrants},
        {"narrower than the target, 600 x 3000", quadrantBmp(600, 3000), 600, 1080, Look::Quadrants},
        {"run-length, 3000 x 3000", quadrantRunLength(3000, 3000), 1920, 1080, Look::PaletteQuadrants},
        {"PNG within 4 times the target's pixels, 2400 x 1200", quadrantPng(2400, 1200), 1920, 1080, Look::Quadrants},
        {"16384 square from 120 bytes", bytesOf(support::hugeRunLengthBmp()), 1920, 1080, Look::Red},
        {"PNG of 16384 square, which decodes only whole", bytesOf(support::hugePng()), 0, 0, Look::Red},
    };
    for (const Case& c : cases) {
        Loaded picture(c.bytes, target);
        ASSERT_EQ(picture.bitmap != nullptr, c.width > 0) << c.what;
        if (!picture.bitmap) continue;
        EXPECT_EQ(platform::bitmapSize(picture.bitmap).width, c.width) << c.what;
        EXPECT_EQ(platform::bitmapSize(picture.bitmap).height, c.height) << c.what;
        for (int qy : {1, 3})
            for (int qx : {1, 3}) {
                // Samples lie a quarter and three quarters along each axis, at 480 and 1440 of
                // 1920, far from the quadrant borders, so the exact choice of nearest source pixel
                // cannot change the expected colour.
                int x = c.width * qx / 4, y = c.height * qy / 4;
                std::uint32_t expected = c.look == Look::Red ? 0xFF0000 : quadrantColour(x, y, c.width, c.height, c.look == Look::PaletteQuadrants);
                EXPECT_EQ(picture.at(x, y), expected) << c.what << " at " << x << "," << y;
            }
    }
    // The target is an upper limit and not a size to reach: 5 x 3 is not stretched.
    Loaded small(bmpFile(24, false), target);
    EXPECT_EQ(platform::bitmapSize(small.bitmap).width, pictureWidth) << "a smaller picture keeps its size";
}

// A large file costs what is drawn of it, not its size: of 2400 rows asked for at 1080, only the 1080 kept are read.
TEST(RasterPictures, OnlyTheRowsKeptAreRead) {
    const Bytes file = quadrantBmp(4000, 2400);
    const raster::PictureSource whole = raster::memorySource(file.data(), file.size());
    std::uint64_t read = 0;
    // Passes each request on to the memory source and adds up the lengths asked for, so a row read
    // twice counts twice. Both `read` and `whole` are captured by reference and must outlive the
    // decoding.
    const raster::PictureSource counted{file.size(), [&](std::uint64_t offset, std::size_t length, unsigned char* into) {
                                            read += length;
                                            return whole.read(offset, length, into);
                                        }};
    raster::DecodedPicture picture;
    ASSERT_TRUE(raster::decodePictureFile(counted, 1920, 1080, picture));
    EXPECT_EQ(picture.width * picture.height, 1920 * 1080);
    // The allowance for everything before the pixels is 1174 bytes. With 1080 rows of 12,000 bytes
    // the limit is 12,961,174, well below the 28,800,000 bytes of pixels in the file.
    const std::uint64_t headers = 14 + 124 + 12 + 256 * 4, row = 4000 * 3;
    EXPECT_LE(read, headers + 1080 * row);
}

// 16- and 32-bit pixels: the 5-5-5 default, and bit fields after the 40-byte header or inside a larger one.
TEST(RasterPictures, BitFieldBmps) {
    struct Case { const char* what; int bits; std::uint32_t headerSize; std::vector<std::uint32_t> masks; Bytes row; std::uint32_t left, right; };
    // Fields narrower than 8 bits are widened to the full range, so 31 of 31 becomes 0xFF. The
    // second 5-6-5 pixel is 0x8410: red 16, green 32, blue 16, which come to 0x84, 0x82 and 0x84.
    // The 32-bit masks put red in the lowest byte, the reverse of the usual order.
    const Case cases[] = {
        {"16 bits, 5-5-5", 16, 40, {}, {0x00, 0x7C, 0x1F, 0x00}, 0xFF0000, 0x0000FF},
        {"16 bits, 5-6-5 fields", 16, 40, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0x10, 0x84}, 0x00FF00, 0x848284},
        {"32 bits, fields in a 108-byte header", 32, 108, {0x000000FF, 0x0000FF00, 0x00FF0000},
         {0x11, 0x22, 0x33, 0x00, 0xFF, 0x00, 0x00, 0x00}, 0x112233, 0xFF0000},
    };
    for (const Case& c : cases) {
        std::uint32_t compression = c.masks.empty() ? 0 : 3;
        // Behind a 40-byte header the three masks take 12 bytes of their own and push the pixels
        // to 66. A 108-byte header already has room for them, so the pixels start at 14 + 108 =
        // 122.
        std::uint32_t masksAfter = c.masks.empty() || c.headerSize > 40 ? 0 : 12;
        std::uint32_t offset = 14 + c.headerSize + masksAfter;
        Bytes file{'B', 'M'};
        put32(file, offset + std::uint32_t(c.row.size()));
        put32(file, 0);
        put32(file, offset);
        put32(file, c.headerSize);
        put32(file, 2);
        put32(file, 1);
        put16(file, 1);
        put16(file, std::uint32_t(c.bits));
        put32(file, compression);
        for (int i = 0; i < 5; ++i) put32(file, 0);
        // The first 40 header bytes end at byte 54, so the masks land there in both layouts.
        for (std::uint32_t mask : c.masks) put32(file, mask);
        // Fills the remainder of the 108-byte header with zeros, from byte 66 to 122. For the
        // 40-byte headers the file already has this length.
        file.resize(offset, 0);
        file.insert(file.end(), c.row.begin(), c.row.end());
        Loaded picture(file);
        ASSERT_NE(picture.bitmap, nullptr) << c.what;
        EXPECT_EQ(picture.at(0, 0), c.left) << c.what;
        EXPECT_EQ(picture.at(1, 0), c.right) << c.what;
    }
}

TEST(RasterPictures, ResourcesDecodeAsTheirFilesDo) {
    platform::Bitmap resource = platform::loadBitmap(nullptr, "balls");
    platform::Bitmap file = platform::loadImageFile(SWISHBOX_SOURCE_DIR "/resources/bitmaps/BALLS.bmp");
    ASSERT_NE(resource, nullptr);
    ASSERT_NE(file, nullptr);
    raster::PixelView a = raster::bitmapPixels(resource), b = raster::bitmapPixels(file);
    EXPECT_EQ(a.width, 663);
    EXPECT_EQ(a.height, 51);
    // Compares both pictures as one unbroken run of 663 x 51 pixels, which needs rows without
    // spare pixels between them in either view.
    EXPECT_TRUE(std::equal(a.pixels, a.pixels + a.width * a.height, b.pixels));
    platform::deleteBitmap(resource);
    platform::deleteBitmap(file);
    // An unknown name and a null name both give null, as a missing file does.
    EXPECT_EQ(platform::loadBitmap(nullptr, "NO SUCH PICTURE"), nullptr);
    EXPECT_EQ(platform::loadBitmap(nullptr, nullptr), nullptr);
}

}  // namespace
