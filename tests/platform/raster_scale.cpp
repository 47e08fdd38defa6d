// Bitmaps with more device pixels than program pixels: drawing keeps the program's coordinates, text is drawn at size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/draw.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"

namespace {

using platform::Rop;

// A memory context over a bitmap of `scale` device pixels to each program pixel.
struct Scaled {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap;

    // `width` and `height` are program pixels; the buffer holds `scale` times as many each way.
    // `dc` has its own initialiser, so it already exists when the body selects the bitmap into it.
    Scaled(int width, int height, int scale) : bitmap(raster::newBitmap(width, height, scale)) { platform::selectBitmap(dc, bitmap); }
    ~Scaled() {
        platform::deleteDC(dc);
        platform::deleteBitmap(bitmap);
    }
    Scaled(const Scaled&) = delete;
    Scaled& operator=(const Scaled&) = delete;

    // Takes device coordinates, so at scale 2 a 10 x 8 bitmap runs to (19, 15). `pixel` does too,
    // and gives write access for laying out sources without drawing calls.
    std::uint32_t at(int x, int y) const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return view.pixels[y * view.stride + x];
    }
    std::uint32_t& pixel(int x, int y) const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return view.pixels[y * view.stride + x];
    }
};

std::uint32_t marker(int x, int y) { return 0x00100000u + std::uint32_t(y) * 0x100u + std::uint32_t(x); }

// Device pixel (x, y) of the enlarged picture against the same drawing at scale 1; the first that differs.
std::string firstDifference(const Scaled& big, const Scaled& small, int scale) {
    // The big view supplies the device size. At scale 3, device pixel (7, 4) is compared with
    // small pixel (2, 1).
    raster::PixelView view = raster::bitmapPixels(big.bitmap);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if (big.at(x, y) != small.at(x / scale, y / scale))
                return "device (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    // Empty means equal, so a failed expectation prints the place of the first mismatch.
    return "";
}

TEST(RasterScale, DrawingAtScaleIsTheDrawingAtScaleOneEnlarged) {
    using Scene = std::function<void(platform::Dc dc, platform::Dc source, platform::Dc mask)>;
    // Each scene uses program coordinates alone and is run unchanged at scale 1 and at the larger
    // scale, which makes the scale-1 result the expected picture.
    const std::pair<const char*, Scene> scenes[] = {
        {"fill", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::fillRect(dc, {3, 4, 17, 9}, platform::rgb(10, 20, 30)); }},
        {"frame", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::frameRect(dc, {2, 2, 15, 11}, platform::rgb(200, 0, 0)); }},
        {"pixel", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::setPixel(dc, 5, 7, platform::rgb(1, 2, 3)); }},
        {"copy", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::bitBlt(dc, 4, 3, 9, 6, source, 2, 1, Rop::SrcCopy); }},
        {"copy past the edges", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::bitBlt(dc, -3, 10, 12, 12, source, 0, 0, Rop::SrcCopy); }},
        {"masked copy", [](platform::Dc dc, platform::Dc source, platform::Dc mask) {
             // Clears the shape first; an OR onto the bright background would otherwise leave its
             // bits set.
             platform::bitBlt(dc, 5, 2, 8, 8, mask, 0, 0, Rop::DSna);
             platform::bitBlt(dc, 5, 2, 8, 8, source, 0, 0, Rop::SrcPaint);
         }},
        {"onto itself", [](platform::Dc dc, platform::Dc, platform::Dc) {
             platform::fillRect(dc, {0, 0, 6, 6}, platform::rgb(0, 90, 0));
             // Source and target overlap from (3, 3) to (9, 9), so the pixels must be read as they
             // were before the copy.
             platform::bitBlt(dc, 3, 3, 10, 10, dc, 0, 0, Rop::SrcCopy);
         }},
        {"double stretch", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::stretchBlt(dc, 1, 1, 12, 10, source, 2, 2, 6, 5, Rop::SrcCopy); }},
        {"mirror", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::stretchBlt(dc, 18, 0, -12, 10, source, 0, 0, 12, 10, Rop::SrcCopy); }},
    };
    for (int scale : {2, 3})
        for (const auto& [name, scene] : scenes) {
            Scaled small(20, 14, 1), big(20, 14, scale);
            Scaled smallSource(12, 10, 1), bigSource(12, 10, scale), smallMask(8, 8, 1), bigMask(8, 8, scale);
            // Each source pixel becomes a block of `scale` by `scale` equal device pixels, so the
            // large source is exactly the small one enlarged.
            for (int y = 0; y < 10 * scale; ++y)
                for (int x = 0; x < 12 * scale; ++x) bigSource.pixel(x, y) = marker(x / scale, y / scale);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x) smallSource.pixel(x, y) = marker(x, y);
            for (int y = 0; y < 8 * scale; ++y)
                for (int x = 0; x < 8 * scale; ++x) {
                    // A diamond around (4, 4) measured in program pixels, so both masks agree: (4,
                    // 1) is 3 away and opaque, (4, 0) is 4 away and not.
                    bool opaque = std::abs(x / scale - 4) + std::abs(y / scale - 4) < 4;
                    bigMask.pixel(x, y) = opaque ? 0x00FFFFFF : 0;
                    smallMask.pixel(x / scale, y / scale) = opaque ? 0x00FFFFFF : 0;
                }
            platform::fillRect(small.dc, {0, 0, 20, 14}, platform::rgb(250, 250, 250));
            platform::fillRect(big.dc, {0, 0, 20, 14}, platform::rgb(250, 250, 250));
            scene(small.dc, smallSource.dc, smallMask.dc);
            scene(big.dc, bigSource.dc, bigMask.dc);
            EXPECT_EQ(firstDifference(big, small, scale), "") << name << " at scale " << scale;
        }
}

TEST(RasterScale, CopiesBetweenScalesKeepTheSizeInProgramPixels) {
    Scaled picture(6, 4, 1), screen(10, 8, 2), back(10, 8, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture.pixel(x, y) = marker(x, y);
    // Sizes are reported in program pixels: 10, not the 20 device pixels of the buffer.
    EXPECT_EQ(platform::bitmapSize(screen.bitmap).width, 10);
    EXPECT_EQ(platform::bitmapSize(screen.bitmap).height, 8);
    platform::bitBlt(screen.dc, 2, 3, 6, 4, picture.dc, 0, 0, Rop::SrcCopy);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            // Program columns 2 to 7 are device columns 4 to 15, and rows 3 to 6 are 6 to 13.
            // Device (5, 7) belongs to picture pixel (0, 0).
            bool inside = x >= 4 && x < 16 && y >= 6 && y < 14;
            EXPECT_EQ(screen.at(x, y), inside ? marker(x / 2 - 2, y / 2 - 3) : 0u) << x << ", " << y;
        }
    platform::bitBlt(back.dc, 0, 0, 10, 8, screen.dc, 0, 0, Rop::SrcCopy);
    // The screen consists of uniform 2 x 2 blocks here, so the top-left pixel of a block stands
    // for all four.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(back.at(x, y), screen.at(2 * x, 2 * y)) << x << ", " << y;
}

// Text at scale 2 covers the enlarged scale-1 text's place and weight, but with edges of its own: not blocks of four.
TEST(RasterScale, TextIsDrawnAtTheDeviceSizeWhereTheLayoutPutsIt) {
    platform::Font font = platform::createFont(18, 0, 700, false, "Times New Roman");
    Scaled small(160, 30, 1), big(160, 30, 2);
    for (Scaled* page : {&small, &big}) {
        platform::fillRect(page->dc, {0, 0, 160, 30}, platform::rgb(255, 255, 255));
        platform::selectFont(page->dc, font);
        platform::setBkMode(page->dc, platform::BkMode::Transparent);
        platform::setTextColour(page->dc, platform::rgb(0, 0, 0));
        platform::textOut(page->dc, 7, 5, "Swishbox 3.07", 13);
    }
    long inkSmall = 0, inkBig = 0;
    int blockDifference = 0, unevenBlocks = 0, inkOutside = 0;
    // Starts inside out so that the first dark pixel sets every side; right and bottom are
    // exclusive.
    platform::Rect smallBox{1000, 1000, -1, -1};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x) {
            // Ink is darkness on white paper: 0 for white, 255 for black.
            long dark = 255 - long(small.at(x, y) & 0xFF);
            inkSmall += dark;
            if (dark) smallBox = {std::min(smallBox.left, x), std::min(smallBox.top, y), std::max(smallBox.right, x + 1), std::max(smallBox.bottom, y + 1)};
            long block = 0;
            std::uint32_t first = big.at(2 * x, 2 * y);
            bool even = true;
            for (int i = 0; i < 4; ++i) {
                std::uint32_t p = big.at(2 * x + i % 2, 2 * y + i / 2);
                block += 255 - long(p & 0xFF);
                even = even && p == first;
            }
            inkBig += block;
            // Sets the average of four device pixels against the one small pixel and counts the
            // block when they are more than half the range apart.
            blockDifference += std::abs(int(block / 4 - dark)) > 128;
            // Text that was merely enlarged would have no uneven block, so these show edges drawn
            // at device resolution.
            unevenBlocks += !even;
        }
    // The scale-1 box is doubled to device pixels and widened by 2 on each side, which leaves room
    // for finer edges.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 320; ++x)
            if (big.at(x, y) != 0x00FFFFFF && (x < 2 * smallBox.left - 2 || x >= 2 * smallBox.right + 2 || y < 2 * smallBox.top - 2 || y >= 2 * smallBox.bottom + 2))
                ++inkOutside;
    platform::deleteFont(font);
    EXPECT_EQ(inkOutside, 0);
    // Divided by 4 because four device pixels cover one program pixel; the totals may then differ
    // by a fifth.
    EXPECT_NEAR(double(inkBig) / 4, double(inkSmall), 0.2 * double(inkSmall));
    EXPECT_LT(blockDifference, 40);
    EXPECT_GT(unevenBlocks, 40);
}

}  // namespace
