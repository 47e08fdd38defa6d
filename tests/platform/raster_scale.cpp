// Bitmaps with more device pixels than program pixels, at whole and fractional scales: drawing keeps the program's
// coordinates, every edge rounded alike; text is drawn at size; pictures are enlarged by area, masks exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/draw.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"

namespace {

using platform::DeviceScale;
using platform::gamePixelAt;
using platform::Rop;
using platform::toDevice;

// A memory context over a bitmap at a scale.
struct Scaled {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap;

    Scaled(int width, int height, DeviceScale scale) : bitmap(raster::newBitmap(width, height, scale)) { platform::selectBitmap(dc, bitmap); }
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

std::string named(DeviceScale scale) { return std::to_string(scale.quarters * 25) + " %"; }

// Device pixel (x, y) of the enlarged picture against the same drawing at scale 1, the program pixel it shows
// found by the one rounding; the first that differs.
std::string firstDifference(const Scaled& big, const Scaled& small, DeviceScale scale) {
    raster::PixelView view = raster::bitmapPixels(big.bitmap);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if (big.at(x, y) != small.at(gamePixelAt(x, scale), gamePixelAt(y, scale)))
                return "device (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// Fills and copies at every offered scale, a copy taking each program pixel to a program pixel; stretches at the
// whole ones, where each device pixel lies in one program pixel of the source as of the destination.
TEST(RasterScale, DrawingAtScaleIsTheDrawingAtScaleOneEnlarged) {
    using Scene = std::function<void(platform::Dc dc, platform::Dc source, platform::Dc mask)>;
    const std::pair<const char*, Scene> scenes[] = {
        {"fill", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::fillRect(dc, {3, 4, 17, 9}, platform::rgb(10, 20, 30)); }},
        {"frame", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::frameRect(dc, {2, 2, 15, 11}, platform::rgb(200, 0, 0)); }},
        {"pixel", [](platform::Dc dc, platform::Dc, platform::Dc) { platform::setPixel(dc, 5, 7, platform::rgb(1, 2, 3)); }},
        {"copy", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::bitBlt(dc, 4, 3, 9, 6, source, 2, 1, Rop::SrcCopy); }},
        {"copy past the edges", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::bitBlt(dc, -3, 10, 12, 12, source, 0, 0, Rop::SrcCopy); }},
        {"masked copy", [](platform::Dc dc, platform::Dc source, platform::Dc mask) {
             platform::bitBlt(dc, 5, 2, 8, 8, mask, 0, 0, Rop::DSna);
             platform::bitBlt(dc, 5, 2, 8, 8, source, 0, 0, Rop::SrcPaint);
         }},
        {"onto itself", [](platform::Dc dc, platform::Dc, platform::Dc) {
             platform::fillRect(dc, {0, 0, 6, 6}, platform::rgb(0, 90, 0));
             platform::bitBlt(dc, 3, 3, 10, 10, dc, 0, 0, Rop::SrcCopy);
         }},
        {"double stretch", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::stretchBlt(dc, 1, 1, 12, 10, source, 2, 2, 6, 5, Rop::SrcCopy); }},
        {"mirror", [](platform::Dc dc, platform::Dc source, platform::Dc) { platform::stretchBlt(dc, 18, 0, -12, 10, source, 0, 0, 12, 10, Rop::SrcCopy); }},
    };
    constexpr std::size_t fillsAndCopies = 7;
    for (DeviceScale scale : platform::offeredScales)
        for (std::size_t i = 0; i < std::size(scenes); ++i) {
            const auto& [name, scene] = scenes[i];
            if (i >= fillsAndCopies && !platform::isWhole(scale)) continue;
            Scaled small(20, 14, platform::unitScale), big(20, 14, scale);
            Scaled smallSource(12, 10, platform::unitScale), bigSource(12, 10, scale), smallMask(8, 8, platform::unitScale), bigMask(8, 8, scale);
            for (int y = 0; y < toDevice(10, scale); ++y)
                for (int x = 0; x < toDevice(12, scale); ++x) bigSource.pixel(x, y) = marker(gamePixelAt(x, scale), gamePixelAt(y, scale));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x) smallSource.pixel(x, y) = marker(x, y);
            for (int y = 0; y < toDevice(8, scale); ++y)
                for (int x = 0; x < toDevice(8, scale); ++x) {
                    int gx = gamePixelAt(x, scale), gy = gamePixelAt(y, scale);
                    bool opaque = std::abs(gx - 4) + std::abs(gy - 4) < 4;
                    bigMask.pixel(x, y) = opaque ? 0x00FFFFFF : 0;
                    smallMask.pixel(gx, gy) = opaque ? 0x00FFFFFF : 0;
                }
            platform::fillRect(small.dc, {0, 0, 20, 14}, platform::rgb(250, 250, 250));
            platform::fillRect(big.dc, {0, 0, 20, 14}, platform::rgb(250, 250, 250));
            scene(small.dc, smallSource.dc, smallMask.dc);
            scene(big.dc, bigSource.dc, bigMask.dc);
            EXPECT_EQ(firstDifference(big, small, scale), "") << name << " at " << named(scale);
        }
}

// At a fractional scale program pixels take one or two device pixels, so a copy cannot keep each program pixel
// whole; it lands on exactly the device rectangle of its program rectangle, a picture and its mask copied alike
// cover the same pixels, and copies side by side meet with neither a gap nor an overlap.
TEST(RasterScale, CopiesAtAFractionalScaleTileAndKeepTheirMasks) {
    constexpr std::uint32_t background = 0x00FAFAFA, colour = 0x00123456;
    for (DeviceScale scale : platform::offeredScales)
        for (int x = 0; x < 4; ++x) {
            Scaled screen(20, 12, scale), picture(9, 7, scale), mask(9, 7, scale), block(5, 3, scale);
            platform::fillRect(block.dc, {0, 0, 5, 3}, platform::rgb(0x12, 0x34, 0x56));
            platform::fillRect(picture.dc, {0, 0, 9, 7}, platform::rgb(0x12, 0x34, 0x56));
            platform::fillRect(mask.dc, {0, 0, 9, 7}, platform::rgb(255, 255, 255));
            // A disc: the mask white where it is, the picture black where it is not.
            for (int y = 0; y < 7; ++y)
                for (int column = 0; column < 9; ++column)
                    if (std::abs(column - 4) + std::abs(y - 3) >= 3) {
                        platform::fillRect(mask.dc, {column, y, column + 1, y + 1}, platform::rgb(0, 0, 0));
                        platform::fillRect(picture.dc, {column, y, column + 1, y + 1}, platform::rgb(0, 0, 0));
                    }
            platform::fillRect(screen.dc, {0, 0, 20, 12}, platform::rgb(0xFA, 0xFA, 0xFA));
            platform::bitBlt(screen.dc, x, 1, 9, 7, mask.dc, 0, 0, Rop::DSna);
            platform::bitBlt(screen.dc, x, 1, 9, 7, picture.dc, 0, 0, Rop::SrcPaint);
            // The same disc from two halves, one beside the other.
            platform::bitBlt(screen.dc, x + 10, 1, 4, 7, mask.dc, 0, 0, Rop::DSna);
            platform::bitBlt(screen.dc, x + 14, 1, 5, 7, mask.dc, 4, 0, Rop::DSna);
            platform::bitBlt(screen.dc, x + 10, 1, 4, 7, picture.dc, 0, 0, Rop::SrcPaint);
            platform::bitBlt(screen.dc, x + 14, 1, 5, 7, picture.dc, 4, 0, Rop::SrcPaint);
            // A block drawn whole where the rounding gives its place a device pixel more than its bitmap has.
            platform::bitBlt(screen.dc, x + 3, 9, 5, 3, block.dc, 0, 0, Rop::SrcCopy);
            const platform::Rect blockArea{toDevice(x + 3, scale), toDevice(9, scale), toDevice(x + 8, scale), toDevice(12, scale)};
            int wrong = 0, shown = 0, halvesShown = 0;
            for (int y = 0; y < toDevice(12, scale); ++y)
                for (int column = 0; column < toDevice(20, scale); ++column) {
                    std::uint32_t p = screen.at(column, y);
                    wrong += p != background && p != colour;
                    bool inWhole = column >= toDevice(x, scale) && column < toDevice(x + 9, scale) && y >= toDevice(1, scale) && y < toDevice(8, scale);
                    bool inHalves = column >= toDevice(x + 10, scale) && column < toDevice(x + 19, scale) && y >= toDevice(1, scale) && y < toDevice(8, scale);
                    bool inBlock = column >= blockArea.left && column < blockArea.right && y >= blockArea.top && y < blockArea.bottom;
                    wrong += inBlock && p != colour;
                    if (p == colour) {
                        wrong += !inWhole && !inHalves && !inBlock;
                        shown += inWhole;
                        halvesShown += inHalves;
                    }
                }
            EXPECT_EQ(wrong, 0) << "at " << named(scale) << " from " << x;
            // The disc covers 13 program pixels: as many device pixels as their area, within a device pixel's
            // rounding along each edge it has.
            const double area = 13 * platform::factorOf(scale) * platform::factorOf(scale);
            EXPECT_NEAR(shown, area, 10 * platform::factorOf(scale)) << "at " << named(scale) << " from " << x;
            EXPECT_NEAR(halvesShown, area, 10 * platform::factorOf(scale)) << "at " << named(scale) << " from " << x;
        }
}

// A copy by part of a device pixel, as a scrolling text strip takes at 1.5, still shows every device row of the
// source: each lands, whole or blended with its neighbour, where taking one pixel would drop every third. A mask
// and the see-through key are never blended.
TEST(RasterScale, CopiesByPartOfADevicePixelKeepEveryRowAndEveryMask) {
    constexpr std::uint32_t dark = 0x00202020, light = 0x00A0A0A0;
    for (DeviceScale scale : {DeviceScale{5}, DeviceScale{6}, DeviceScale{7}, DeviceScale{10}}) {
        const int rows = toDevice(6, scale);
        for (int lit = 0; lit < rows; ++lit) {
            Scaled strip(4, 6, scale), shown(4, 9, scale);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < toDevice(4, scale); ++x) strip.pixel(x, y) = y == lit ? light : dark;
            platform::bitBlt(shown.dc, 0, 1, 4, 6, strip.dc, 0, 0, Rop::SrcCopy);
            int brighter = 0;
            for (int y = 0; y < toDevice(9, scale); ++y) brighter += (shown.at(1, y) & 0xFF) > (dark & 0xFF);
            EXPECT_GT(brighter, 0) << "device row " << lit << " at " << named(scale);
        }
        Scaled mask(4, 6, scale), copy(4, 9, scale);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < toDevice(4, scale); ++x) mask.pixel(x, y) = (y + x) % 3 == 0 ? 0x00FFFFFF : (y % 4 == 1 ? raster::clearPixel : 0);
        platform::bitBlt(copy.dc, 1, 1, 4, 6, mask.dc, 0, 0, Rop::SrcCopy);
        int blended = 0;
        for (int y = 0; y < toDevice(9, scale); ++y)
            for (int x = 0; x < toDevice(4, scale); ++x) {
                std::uint32_t p = copy.at(x, y);
                blended += p != 0 && p != 0x00FFFFFF && p != raster::clearPixel;
            }
        EXPECT_EQ(blended, 0) << named(scale);
    }
}

// Pixel art enlarged at 1.5 keeps every row and column its share of the ink, where taking the nearest pixel would
// give every other one two device pixels and its neighbour one; a mask keeps only its two colours, each device
// pixel that of the program pixel it belongs to, also beside coloured pictures in one strip.
TEST(RasterScale, PicturesAreEnlargedByAreaAndMasksExactly) {
    constexpr int width = 12, height = 8;
    std::vector<std::uint32_t> stripes, maskPixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            stripes.push_back(x % 2 == 0 ? 0x00000000 : 0x00F0F0F0);
            maskPixels.push_back(x >= width - 3 ? 0x00C08040 : (x + y) % 3 == 0 ? 0x00FFFFFF : 0);
        }
    for (DeviceScale scale : platform::offeredScales) {
        platform::Bitmap plain = raster::bitmapOfPixels(width, height, std::vector<std::uint32_t>(stripes));
        platform::Bitmap plainMask = raster::bitmapOfPixels(width, height, std::vector<std::uint32_t>(maskPixels));
        platform::Bitmap big = raster::enlargedPicture(*plain, scale), bigMask = raster::enlargedPicture(*plainMask, scale);
        ASSERT_NE(big, nullptr);
        ASSERT_NE(bigMask, nullptr);
        EXPECT_EQ(platform::bitmapSize(big).width, width) << named(scale);
        raster::PixelView view = raster::bitmapPixels(big), maskView = raster::bitmapPixels(bigMask);
        ASSERT_EQ(view.width, toDevice(width, scale));
        ASSERT_EQ(view.height, toDevice(height, scale));
        // Each row holds six bright stripes, each as wide as the scale; every device pixel's blend rounds to
        // within a half.
        for (int y = 0; y < view.height; ++y) {
            long ink = 0;
            for (int x = 0; x < view.width; ++x) ink += long(view.pixels[y * view.stride + x] & 0xFF);
            EXPECT_NEAR(double(ink), 6 * 0xF0 * platform::factorOf(scale), view.width / 2.0) << "row " << y << " at " << named(scale);
        }
        int maskWrong = 0;
        for (int y = 0; y < maskView.height; ++y)
            for (int x = 0; x < toDevice(width - 4, scale); ++x)
                maskWrong += maskView.pixels[y * maskView.stride + x] != maskPixels[std::size_t(gamePixelAt(y, scale) * width + gamePixelAt(x, scale))];
        EXPECT_EQ(maskWrong, 0) << named(scale);
        for (platform::Bitmap bitmap : {plain, plainMask, big, bigMask}) platform::deleteBitmap(bitmap);
    }
}

TEST(RasterScale, CopiesBetweenScalesKeepTheSizeInProgramPixels) {
    Scaled picture(6, 4, platform::unitScale), screen(10, 8, {8}), back(10, 8, platform::unitScale);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) picture.pixel(x, y) = marker(x, y);
    EXPECT_EQ(platform::bitmapSize(screen.bitmap).width, 10);
    EXPECT_EQ(platform::bitmapSize(screen.bitmap).height, 8);
    platform::bitBlt(screen.dc, 2, 3, 6, 4, picture.dc, 0, 0, Rop::SrcCopy);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 4 && x < 16 && y >= 6 && y < 14;
            EXPECT_EQ(screen.at(x, y), inside ? marker(x / 2 - 2, y / 2 - 3) : 0u) << x << ", " << y;
        }
    platform::bitBlt(back.dc, 0, 0, 10, 8, screen.dc, 0, 0, Rop::SrcCopy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(back.at(x, y), screen.at(2 * x, 2 * y)) << x << ", " << y;
}

// Text at a scale covers the enlarged scale-1 text's place and weight, but with edges of its own: not blocks of
// one colour. At 1.5 a program pixel's block is one or two device pixels wide and high, as the rounding gives it.
TEST(RasterScale, TextIsDrawnAtTheDeviceSizeWhereTheLayoutPutsIt) {
    platform::Font font = platform::createFont(18, 0, 700, false, "Times New Roman");
    for (DeviceScale scale : {DeviceScale{5}, DeviceScale{6}, DeviceScale{8}}) {
        Scaled small(160, 30, platform::unitScale), big(160, 30, scale);
        for (Scaled* page : {&small, &big}) {
            platform::fillRect(page->dc, {0, 0, 160, 30}, platform::rgb(255, 255, 255));
            platform::selectFont(page->dc, font);
            platform::setBkMode(page->dc, platform::BkMode::Transparent);
            platform::setTextColour(page->dc, platform::rgb(0, 0, 0));
            platform::textOut(page->dc, 7, 5, "Swishbox 3.07", 13);
        }
        long inkSmall = 0;
        double inkBig = 0;
        int blockDifference = 0, unevenBlocks = 0, inkOutside = 0;
        platform::Rect smallBox{1000, 1000, -1, -1};
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 160; ++x) {
                long dark = 255 - long(small.at(x, y) & 0xFF);
                inkSmall += dark;
                if (dark) smallBox = {std::min(smallBox.left, x), std::min(smallBox.top, y), std::max(smallBox.right, x + 1), std::max(smallBox.bottom, y + 1)};
                long block = 0;
                int pixels = 0;
                std::uint32_t first = big.at(toDevice(x, scale), toDevice(y, scale));
                bool even = true;
                for (int by = toDevice(y, scale); by < toDevice(y + 1, scale); ++by)
                    for (int bx = toDevice(x, scale); bx < toDevice(x + 1, scale); ++bx) {
                        std::uint32_t p = big.at(bx, by);
                        block += 255 - long(p & 0xFF);
                        even = even && p == first;
                        ++pixels;
                    }
                inkBig += double(block) / pixels;
                blockDifference += std::abs(int(block / pixels - dark)) > 128;
                unevenBlocks += !even;
            }
        const int deviceWidth = toDevice(160, scale), deviceHeight = toDevice(30, scale), margin = toDevice(1, scale);
        for (int y = 0; y < deviceHeight; ++y)
            for (int x = 0; x < deviceWidth; ++x)
                if (big.at(x, y) != 0x00FFFFFF && (x < toDevice(smallBox.left, scale) - margin || x >= toDevice(smallBox.right, scale) + margin ||
                                                   y < toDevice(smallBox.top, scale) - margin || y >= toDevice(smallBox.bottom, scale) + margin))
                    ++inkOutside;
        EXPECT_EQ(inkOutside, 0) << named(scale);
        EXPECT_NEAR(inkBig, double(inkSmall), 0.2 * double(inkSmall)) << named(scale);
        // Blocks of one or two device pixels show a hinted stroke moved by a device pixel, more often under the
        // Windows build's GDI than with FreeType; the text moved by a program pixel gives over 200.
        EXPECT_LT(blockDifference, platform::isWhole(scale) ? 40 : 100) << named(scale);
        EXPECT_GT(unevenBlocks, 40) << named(scale);
    }
    platform::deleteFont(font);
}

}  // namespace
