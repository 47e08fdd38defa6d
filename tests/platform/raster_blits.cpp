// The raster's copies, raster operations, clipping, stretching, rectangles and bitmap selection, pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/draw.h"
#include "platform/raster/raster.h"

namespace {

using platform::Rop;

// A memory context with its own bitmap, filled with one pixel value.
struct Canvas {
    platform::Dc dc = nullptr;
    platform::Bitmap bitmap = nullptr;
    int width = 0, height = 0;

    // Fills by writing straight to the bitmap's memory instead of calling fillRect, so the
    // starting pixels don't depend on the drawing calls being tested. Selecting the bitmap into
    // the context first is what lets calls on `dc` reach it.
    Canvas(int w, int h, std::uint32_t fill = 0) : width(w), height(h) {
        dc = platform::createCompatibleDC(nullptr);
        bitmap = platform::createCompatibleBitmap(nullptr, w, h);
        platform::selectBitmap(dc, bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = fill;
    }
    // The context goes first, so no live context holds the bitmap when it is freed.
    // DeletingASelectedBitmapIsSafe covers the opposite order.
    ~Canvas() {
        platform::deleteDC(dc);
        platform::deleteBitmap(bitmap);
    }
    // Both handles are owned, so a copy would delete them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Steps down rows by `stride`, counted in pixels. Nothing checks the range: x and y must lie
    // inside the bitmap. The reference is writable even on a const Canvas, because the pixels
    // belong to the bitmap and not to the object.
    std::uint32_t& at(int x, int y) const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return view.pixels[y * view.stride + x];
    }
    std::vector<std::uint32_t> snapshot() const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return {view.pixels, view.pixels + std::size_t(view.stride) * view.height};
    }
};

// Each pixel of the source says where it came from.
std::uint32_t marker(int x, int y) { return 0x00100000u + std::uint32_t(y) * 0x100u + std::uint32_t(x); }

// Gives each pixel a value of its own while both coordinates stay below 256: (2, 3) becomes
// 0x00100302. The 0x10 in the red byte keeps even (0, 0) apart from a zero fill.
void markEveryPixel(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) canvas.at(x, y) = marker(x, y);
}

TEST(RasterOps, EachOperationCombinesTheRgbBits) {
    struct Case { Rop rop; std::uint32_t destination, source, expected; };
    // DSna clears in the destination the bits that are set in the source: 0xFFFFFF with 0xF0F0F0
    // leaves 0x0F0F0F. SrcPaint ORs the two: 0xF0000F with 0x0F00F0 gives 0xFF00FF. A zero source
    // therefore changes nothing under either.
    const Case cases[] = {
        {Rop::SrcCopy, 0x00123456, 0x00ABCDEF, 0x00ABCDEF},
        {Rop::SrcPaint, 0x00F0000F, 0x000F00F0, 0x00FF00FF},
        {Rop::DSna, 0x00FFFFFF, 0x00F0F0F0, 0x000F0F0F},
        {Rop::DSna, 0x00123456, 0x00000000, 0x00123456},
        {Rop::SrcPaint, 0x00123456, 0x00000000, 0x00123456},
        {Rop::SrcCopy, 0x00000000, 0xFF010203, 0x00010203},   // the top byte carries no meaning
    };
    for (const Case& c : cases) {
        Canvas destination(1, 1, c.destination), source(1, 1, c.source);
        platform::bitBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop);
        EXPECT_EQ(destination.at(0, 0), c.expected) << std::hex << "rop " << std::uint32_t(c.rop) << " dst " << c.destination << " src " << c.source;
    }
}

TEST(RasterOps, MaskedCopyKeepsTheBackgroundWhereTheMaskIsBlack) {
    Canvas background(6, 6), mask(4, 4, 0), picture(4, 4, 0);
    markEveryPixel(background);
    std::vector<std::uint32_t> before = background.snapshot();
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) {
            // White here makes DSna clear the background pixel to 0, so the later OR yields
            // exactly the picture's colour. Where mask and picture are both 0, neither step
            // changes the background.
            mask.at(x, y) = 0x00FFFFFF;
            picture.at(x, y) = 0x00336699 + std::uint32_t(x);
        }
    // Clearing has to precede painting; the other way round, DSna would wipe out the picture just
    // drawn.
    platform::bitBlt(background.dc, 1, 1, 4, 4, mask.dc, 0, 0, Rop::DSna);
    platform::bitBlt(background.dc, 1, 1, 4, 4, picture.dc, 0, 0, Rop::SrcPaint);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The shape fills columns and rows 1 to 2 of the mask, and the blit at (1, 1) moves it
            // to 2 to 3. Hence x - 1 recovers the picture column.
            bool inShape = x >= 2 && x < 4 && y >= 2 && y < 4;
            std::uint32_t expected = inShape ? 0x00336699 + std::uint32_t(x - 1) : before[std::size_t(y) * 6 + x];
            EXPECT_EQ(background.at(x, y), expected) << x << "," << y;
        }
}

// Only pixels that exist on both sides are touched; the rest of the destination keeps its fill.
TEST(RasterOps, CopiesClipToBothSides) {
    struct Case { int x, y, width, height, srcX, srcY; };
    // Clipping on each edge of both bitmaps, blocks wholly outside one of them, and zero or
    // negative sizes, which copy nothing. For {-2, -2, 20, 20, -4, -1} the source is sx = x - 2,
    // sy = y + 1, so columns 2 to 6 and rows 0 to 6 are copied.
    const Case cases[] = {
        {0, 0, 8, 8, 0, 0},     {2, 3, 4, 2, 1, 1},     {-3, 0, 8, 8, 0, 0},   {0, -3, 8, 8, 0, 0},
        {5, 0, 8, 8, 0, 0},     {0, 6, 8, 8, 0, 0},     {0, 0, 8, 8, -2, 0},   {0, 0, 8, 8, 0, -5},
        {0, 0, 8, 8, 3, 0},     {0, 0, 8, 8, 0, 7},     {-2, -2, 20, 20, -4, -1}, {9, 0, 4, 4, 0, 0},
        {0, 0, 4, 4, 8, 8},     {1, 1, 0, 5, 0, 0},     {1, 1, 5, -2, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas source(8, 8), destination(7, 9, 0x00777777);
        markEveryPixel(source);
        platform::bitBlt(destination.dc, c.x, c.y, c.width, c.height, source.dc, c.srcX, c.srcY, Rop::SrcCopy);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 7; ++x) {
                // Runs the copy backwards to find which source pixel would land here. A negative
                // height needs no case of its own, since y >= 1 and y < -1 can't both hold.
                int sx = x - c.x + c.srcX, sy = y - c.y + c.srcY;
                bool copied = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && sx >= 0 && sx < 8 && sy >= 0 && sy < 8;
                ASSERT_EQ(destination.at(x, y), copied ? marker(sx, sy) : 0x00777777u)
                    << "case " << c.x << "," << c.y << " " << c.width << "x" << c.height << " from " << c.srcX << "," << c.srcY << " at " << x << "," << y;
            }
    }
}

TEST(RasterOps, CopyWithinOneBitmapReadsThePixelsAsTheyWere) {
    struct Shift { int dx, dy; };
    // Each shift is smaller than the 5 x 4 block, so source and target overlap. With {3, 0}, a
    // plain left-to-right copy would overwrite (5, 2) before reading it for (8, 2), which must
    // receive 0x00100205.
    const Shift shifts[] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {1, 1}, {-2, -1}, {2, -3}};
    for (const Shift& s : shifts) {
        Canvas canvas(10, 8);
        markEveryPixel(canvas);
        std::vector<std::uint32_t> before = canvas.snapshot();
        platform::bitBlt(canvas.dc, 2 + s.dx, 2 + s.dy, 5, 4, canvas.dc, 2, 2, Rop::SrcCopy);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                int sx = x - s.dx, sy = y - s.dy;
                bool copied = x >= 2 + s.dx && x < 7 + s.dx && y >= 2 + s.dy && y < 6 + s.dy;
                std::uint32_t expected = copied ? before[std::size_t(sy) * 10 + sx] : before[std::size_t(y) * 10 + x];
                ASSERT_EQ(canvas.at(x, y), expected) << "shift " << s.dx << "," << s.dy << " at " << x << "," << y;
            }
    }
}

TEST(RasterOps, ContextsWithoutPixelsTakePartAsNothing) {
    Canvas destination(4, 4, 0x00111111);
    platform::Dc empty = platform::createCompatibleDC(nullptr);
    platform::bitBlt(destination.dc, 0, 0, 4, 4, empty, 0, 0, Rop::SrcCopy);
    platform::bitBlt(destination.dc, 0, 0, 4, 4, nullptr, 0, 0, Rop::SrcCopy);
    platform::stretchBlt(destination.dc, 0, 0, 4, 4, empty, 0, 0, 2, 2, Rop::SrcCopy);
    // Calls that draw into no pixels leave nothing to compare; they only have to return.
    platform::bitBlt(empty, 0, 0, 4, 4, destination.dc, 0, 0, Rop::SrcCopy);
    platform::fillRect(empty, {0, 0, 4, 4}, platform::rgb(1, 2, 3));
    platform::fillRect(nullptr, {0, 0, 4, 4}, platform::rgb(1, 2, 3));
    platform::setPixel(empty, 1, 1, 0);
    EXPECT_EQ(destination.snapshot(), std::vector<std::uint32_t>(16, 0x00111111));
    platform::deleteDC(empty);
}

TEST(RasterStretch, NearestNeighbourScalesUpAndDown) {
    Canvas small(2, 2), large(4, 4);
    markEveryPixel(small);
    platform::stretchBlt(large.dc, 0, 0, 4, 4, small.dc, 0, 0, 2, 2, Rop::SrcCopy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(large.at(x, y), marker(x / 2, y / 2)) << x << "," << y;

    Canvas wide(6, 3), narrow(3, 1, 0x00777777);
    markEveryPixel(wide);
    // Sampling is at the middle of each destination pixel: column x looks at (x + 0.5) * 2 = 2x +
    // 1, and the single row at 0.5 * 3 = 1.5, which is row 1. Sampling at the corner would give
    // column 2x and row 0.
    platform::stretchBlt(narrow.dc, 0, 0, 3, 1, wide.dc, 0, 0, 6, 3, Rop::SrcCopy);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(narrow.at(x, 0), marker(2 * x + 1, 1)) << x;
}

TEST(RasterStretch, MirrorsOnNegativeWidthAndAppliesTheOperation) {
    Canvas source(3, 1), destination(3, 1, 0x000000F0);
    for (int x = 0; x < 3; ++x) source.at(x, 0) = std::uint32_t(x + 1);
    // Starting at 3 with width -3 covers columns 2 down to 0, so source pixel 0 lands in column 2:
    // 0xF0 | 1 = 0xF1.
    platform::stretchBlt(destination.dc, 3, 0, -3, 1, source.dc, 0, 0, 3, 1, Rop::SrcPaint);
    EXPECT_EQ(destination.at(0, 0), 0x000000F3u);
    EXPECT_EQ(destination.at(1, 0), 0x000000F2u);
    EXPECT_EQ(destination.at(2, 0), 0x000000F1u);
}

TEST(RasterStretch, ClipsToBothSides) {
    Canvas source(4, 4), destination(6, 6, 0x00777777);
    markEveryPixel(source);
    // Twice the size, starting one source pixel outside the left edge and one destination pixel above the top.
    platform::stretchBlt(destination.dc, 1, -2, 8, 8, source.dc, -1, 0, 4, 4, Rop::SrcCopy);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Columns 1 and 2 map to source column -1 and keep the fill; column 3 is the first to
            // receive source column 0. Row 0 already shows source row 1, because the block starts
            // two rows higher.
            int sx = (x - 1) / 2 - 1, sy = (y + 2) / 2;
            bool copied = x >= 1 && sx >= 0 && sx < 4 && sy < 4;
            EXPECT_EQ(destination.at(x, y), copied ? marker(sx, sy) : 0x00777777u) << x << "," << y;
        }
}

TEST(RasterRectangles, FillFrameAndPixelUseWin32Edges) {
    Canvas canvas(8, 8, 0);
    const std::uint32_t red = raster::pixelOf(platform::rgb(200, 24, 24));
    const std::uint32_t blue = raster::pixelOf(platform::rgb(24, 24, 200));
    EXPECT_EQ(red, 0x00C81818u);
    platform::fillRect(canvas.dc, {1, 1, 4, 3}, platform::rgb(200, 24, 24));
    platform::frameRect(canvas.dc, {4, 3, 8, 8}, platform::rgb(24, 24, 200));
    // Left is greater than right, so nothing is painted, and the expected picture has no entry for
    // it.
    platform::fillRect(canvas.dc, {6, 0, 5, 2}, platform::rgb(200, 24, 24));
    platform::setPixel(canvas.dc, 0, 7, platform::rgb(1, 2, 3));
    // One past the right edge. With eight pixels to a row, an unclipped write would land on (0,
    // 1), which is expected to stay 0.
    platform::setPixel(canvas.dc, 8, 0, platform::rgb(1, 2, 3));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint32_t expected = 0;
            if (x >= 1 && x < 4 && y >= 1 && y < 3) expected = red;
            bool onFrame = x >= 4 && y >= 3 && (x == 4 || x == 7 || y == 3 || y == 7);
            if (onFrame) expected = blue;
            if (x == 0 && y == 7) expected = 0x00010203;
            EXPECT_EQ(canvas.at(x, y), expected) << x << "," << y;
        }
}

TEST(RasterRectangles, NarrowFramesAreLines) {
    Canvas canvas(4, 4, 0);
    platform::frameRect(canvas.dc, {1, 0, 2, 4}, platform::rgb(255, 255, 255));
    platform::frameRect(canvas.dc, {0, 0, 0, 4}, platform::rgb(255, 255, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.at(x, y), x == 1 ? 0x00FFFFFFu : 0u) << x << "," << y;
}

TEST(RasterBitmaps, CreationSizesAndSelection) {
    platform::Bitmap bitmap = platform::createCompatibleBitmap(nullptr, 3, 2);
    raster::PixelView view = raster::bitmapPixels(bitmap);
    ASSERT_NE(view.pixels, nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(view.pixels, view.pixels + 6), std::vector<std::uint32_t>(6, 0));
    EXPECT_EQ(platform::bitmapSize(bitmap).width, 3);
    EXPECT_EQ(platform::bitmapSize(bitmap).height, 2);
    EXPECT_EQ(platform::createCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(platform::createCompatibleBitmap(nullptr, 20000, 2), nullptr);
    EXPECT_EQ(platform::bitmapSize(nullptr).width, 0);

    platform::Dc first = platform::createCompatibleDC(nullptr), second = platform::createCompatibleDC(nullptr);
    platform::Bitmap other = platform::createCompatibleBitmap(nullptr, 1, 1);
    // selectBitmap returns the bitmap held before, and null either when there was none or when it
    // refuses. The value alone can't tell these apart, so later calls settle it: null again once
    // `bitmap` is free shows that the refusal had left `second` empty.
    EXPECT_EQ(platform::selectBitmap(first, bitmap), nullptr);
    EXPECT_EQ(platform::selectBitmap(second, bitmap), nullptr) << "a bitmap lives in one context at a time";
    EXPECT_EQ(platform::selectBitmap(first, other), bitmap);
    EXPECT_EQ(platform::selectBitmap(second, bitmap), nullptr) << "taken from the first context, so free to move";
    EXPECT_EQ(platform::selectBitmap(second, other), nullptr) << "the other bitmap is still in the first context";
    EXPECT_EQ(platform::selectBitmap(first, nullptr), other);
    EXPECT_EQ(platform::selectBitmap(second, other), bitmap);
    EXPECT_EQ(platform::selectBitmap(second, other), other) << "selecting what is selected changes nothing";
    platform::deleteDC(first);
    platform::deleteDC(second);
    platform::deleteBitmap(bitmap);
    platform::deleteBitmap(other);
}

// The game frees its bitmaps before the contexts that hold them.
TEST(RasterBitmaps, DeletingASelectedBitmapIsSafe) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap = platform::createCompatibleBitmap(nullptr, 2, 2);
    platform::selectBitmap(dc, bitmap);
    platform::deleteBitmap(bitmap);
    platform::fillRect(dc, {0, 0, 2, 2}, platform::rgb(9, 9, 9));
    platform::deleteDC(dc);
    // The variable still holds the old handle value. Size, pixel lookup and a second deletion all
    // have to cope with it.
    EXPECT_EQ(platform::bitmapSize(bitmap).width, 0);
    EXPECT_EQ(raster::bitmapPixels(bitmap).pixels, nullptr);
    platform::deleteBitmap(bitmap);
}

}  // namespace
