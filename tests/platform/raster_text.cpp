// Text and fonts: where text lands, its colour and width, the Win32 meaning of font metrics, the see-through key.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/draw.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"
#include "platform/sim/sim.h"

namespace {

// Draws short texts into memory bitmaps and measures the pixels left behind, rather than comparing
// with stored images. Each test builds one or more pages, selects a font and colours into the
// page's context, writes, then reads the result back as single pixels or as an ink summary. Bounds
// are mostly derived from the metrics of the selected font, so they follow whichever face the
// platform supplies. Font, colour and background mode belong to the context, so they must be set
// before the write they are meant to affect.
constexpr std::uint32_t white = 0x00FFFFFF;

// A memory context over a white bitmap; the extent of what text left on it.
struct Page {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap;
    int width, height;

    // Rows are filled as one run of w * h pixels, which relies on there being no gap between them.
    // Transparent mode is set here so that only glyph pixels change; in opaque mode the cell would
    // be painted too, and would count as ink on any page that is not white.
    Page(int w = 400, int h = 100, std::uint32_t fill = white) : bitmap(platform::createCompatibleBitmap(nullptr, w, h)), width(w), height(h) {
        platform::selectBitmap(dc, bitmap);
        raster::PixelView view = raster::bitmapPixels(bitmap);
        std::fill(view.pixels, view.pixels + std::size_t(w) * h, fill);
        platform::setBkMode(dc, platform::BkMode::Transparent);
    }
    // The context goes first, so the bitmap is no longer selected anywhere when it is deleted.
    ~Page() {
        platform::deleteDC(dc);
        platform::deleteBitmap(bitmap);
    }
    // A copy would hold the same two handles and delete them a second time.
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Coordinates are not checked, so callers must stay within width and height.
    std::uint32_t at(int x, int y) const {
        raster::PixelView view = raster::bitmapPixels(bitmap);
        return view.pixels[y * view.stride + x];
    }
    void write(int x, int y, const char* text) { platform::textOut(dc, x, y, text, int(std::strlen(text))); }

    // Pixels that differ from `background`, and how much ink (darkness on white) they carry.
    struct Ink { platform::Rect box{1 << 20, 1 << 20, -1, -1}; long total = 0; int pixels = 0; };
    // The box starts inside out, so the first differing pixel sets all four sides; right and
    // bottom are exclusive. A page without ink keeps right and bottom at -1 and a total of 0.
    // Darkness is read from the lowest byte alone, which is blue: a pixel of 0x00C81818 adds 255 -
    // 24 = 231. On a background other than white, use the box and not the total.
    Ink ink(std::uint32_t background = white) const {
        Ink result;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t p = at(x, y);
                if (p == background) continue;
                result.box = {std::min(result.box.left, x), std::min(result.box.top, y), std::max(result.box.right, x + 1), std::max(result.box.bottom, y + 1)};
                result.total += 255 - long(p & 0xFF);
                ++result.pixels;
            }
        return result;
    }
};

// Owns the font for a scope. Declared after a page, it is destroyed before it, so the font may be
// deleted while still selected; the last test pins down that this is allowed.
struct FontUse {
    platform::Font font;
    explicit FontUse(platform::Font f) : font(f) {}
    ~FontUse() { platform::deleteFont(font); }
    FontUse(const FontUse&) = delete;
    FontUse& operator=(const FontUse&) = delete;
};

TEST(RasterFonts, MetricsHaveTheWin32Meaning) {
    struct Case { int height, width, weight; const char* face; };
    const Case cases[] = {
        {40, 12, 700, "Times New Roman"}, {15, 0, 400, "Courier New"}, {18, 6, 650, "Times New Roman"},
        {22, 0, 700, "Courier New"},      {30, 0, 400, "No Such Face At All"},
    };
    Page page;
    for (const Case& c : cases) {
        FontUse use(platform::createFont(c.height, c.width, c.weight, false, c.face));
        platform::Font previous = platform::selectFont(page.dc, use.font);
        platform::TextMetrics metrics = platform::textMetrics(page.dc);
        EXPECT_EQ(metrics.height, c.height) << c.face << " " << c.height;
        EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height) << c.face;
        // With a height of 15, a split of 11 and 4 passes while 10 and 5 fails.
        EXPECT_GT(metrics.ascent, 2 * metrics.descent) << c.face;
        EXPECT_GT(metrics.descent, 0) << c.face;
        // A width of 0 asks for the face's natural width, so there is no exact figure to compare
        // with and only the range below applies.
        if (c.width) {
            EXPECT_EQ(metrics.averageCharWidth, c.width) << c.face;
        }
        // Integer division: a height of 18 gives 3, so the average must be at least 4.
        EXPECT_GT(metrics.averageCharWidth, c.height / 5) << c.face;
        EXPECT_LT(metrics.averageCharWidth, c.height) << c.face;
        // Releases the font before the end of the loop body deletes it, as the page outlives each
        // case.
        platform::selectFont(page.dc, previous);
    }
}

TEST(RasterFonts, FreshContextsHaveTheBoldDefaultFont) {
    Page page;
    platform::TextMetrics metrics = platform::textMetrics(page.dc);
    EXPECT_EQ(metrics.height, 16);
    // A narrow face: the menus' rows and boxes were laid out for the narrow system font.
    EXPECT_GE(metrics.averageCharWidth, 5);
    EXPECT_LE(metrics.averageCharWidth, 7);
    page.write(0, 0, "Menu");
    long defaultInk = page.ink().total;

    Page plain;
    FontUse regular(platform::createFont(16, 0, 400, false, "Arial"));
    platform::selectFont(plain.dc, regular.font);
    plain.write(0, 0, "Menu");
    // At least a tenth more ink than a regular face of the same height, in whole numbers.
    EXPECT_GT(defaultInk, plain.ink().total * 11 / 10) << "the default window font is bold";
}

TEST(RasterText, LandsInItsCellInTheTextColour) {
    Page page;
    FontUse use(platform::createFont(22, 0, 700, false, "Courier New"));
    platform::selectFont(page.dc, use.font);
    platform::setTextColour(page.dc, platform::rgb(200, 24, 24));
    page.write(30, 40, "Hello");
    Page::Ink ink = page.ink();
    platform::TextMetrics metrics = platform::textMetrics(page.dc);
    EXPECT_GE(ink.box.left, 30);
    EXPECT_LE(ink.box.left, 30 + metrics.averageCharWidth / 2);
    EXPECT_GE(ink.box.top, 40);
    EXPECT_LE(ink.box.bottom, 40 + metrics.ascent + metrics.descent);
    // "Hello" has no descenders, so its ink ends at the baseline; bottom is exclusive, and one row
    // of leeway is left.
    EXPECT_GE(ink.box.bottom, 40 + metrics.ascent - 1) << "letters sit on the baseline";
    int expectedWidth = 5 * metrics.averageCharWidth;
    // Five fixed-pitch cells, less the blank margins at the outer sides of the first and last
    // letters, hence a tolerance of one character.
    EXPECT_NEAR(ink.box.right - ink.box.left, expectedWidth, metrics.averageCharWidth);
    int solid = 0;
    for (int y = ink.box.top; y < ink.box.bottom; ++y)
        for (int x = ink.box.left; x < ink.box.right; ++x) {
            std::uint32_t p = page.at(x, y);
            solid += p == raster::pixelOf(platform::rgb(200, 24, 24));
            // The text has red 200 and the page 255, so any mixture of the two lies between them.
            EXPECT_GE((p >> 16) & 0xFF, 200u) << "blends stay between the text colour and white";
        }
    EXPECT_GT(solid, 20);

    Page moved;
    platform::selectFont(moved.dc, use.font);
    platform::setTextColour(moved.dc, platform::rgb(200, 24, 24));
    moved.write(37, 45, "Hello");
    Page::Ink shifted = moved.ink();
    EXPECT_EQ(shifted.box.left, ink.box.left + 7);
    EXPECT_EQ(shifted.box.top, ink.box.top + 5);
    // Equal totals show that the glyphs are rendered the same wherever they are placed.
    EXPECT_EQ(shifted.total, ink.total);
}

// The cell takes the context's background colour, white as a fresh context has it.
TEST(RasterText, OpaqueModeFillsExactlyTheCell) {
    constexpr std::uint32_t blue = 0x000000FF;
    Page page(400, 100, blue);
    FontUse use(platform::createFont(15, 0, 400, false, "Courier New"));
    platform::selectFont(page.dc, use.font);
    platform::setBkMode(page.dc, platform::BkMode::Opaque);
    // Yellow and white both have full red, so no blend of them can equal the blue page and be
    // missed by the ink box.
    platform::setTextColour(page.dc, platform::rgb(255, 255, 0));
    page.write(10, 20, "iiii");
    Page::Ink narrow = page.ink(blue);
    platform::TextMetrics metrics = platform::textMetrics(page.dc);
    EXPECT_EQ(narrow.box.left, 10);
    EXPECT_EQ(narrow.box.top, 20);
    EXPECT_EQ(narrow.box.bottom, 20 + metrics.height);
    // The corner of the cell lies outside the strokes of the "i", so it shows the bare background
    // colour.
    EXPECT_EQ(page.at(10, 20), white);

    Page wide(400, 100, blue);
    platform::selectFont(wide.dc, use.font);
    platform::setBkMode(wide.dc, platform::BkMode::Opaque);
    wide.write(10, 20, "MMMM");
    EXPECT_EQ(wide.ink(blue).box.right, narrow.box.right) << "Courier New is a fixed-pitch face";
    EXPECT_EQ(narrow.box.right - narrow.box.left, 4 * metrics.averageCharWidth);
}

TEST(RasterText, WidthParameterScalesTheFontHorizontally) {
    Page normal, condensed;
    FontUse natural(platform::createFont(40, 0, 700, false, "Times New Roman"));
    FontUse narrow(platform::createFont(40, 8, 700, false, "Times New Roman"));
    platform::selectFont(normal.dc, natural.font);
    platform::selectFont(condensed.dc, narrow.font);
    normal.write(0, 0, "SCOREBOARD");
    condensed.write(0, 0, "SCOREBOARD");
    double ratio = double(condensed.ink().box.right) / normal.ink().box.right;
    // Both texts start at x = 0, so the right edge of the ink stands for the width. If the natural
    // average were 16, asking for 8 should halve it.
    double expected = 8.0 / platform::textMetrics(normal.dc).averageCharWidth;
    EXPECT_NEAR(ratio, expected, expected * 0.15);
    EXPECT_EQ(condensed.ink().box.bottom - condensed.ink().box.top, normal.ink().box.bottom - normal.ink().box.top);
}

TEST(RasterText, BoldIsHeavierThanNormal) {
    const char* faces[] = {"Courier New", "Times New Roman"};
    for (const char* face : faces) {
        Page normal, bold;
        FontUse regular(platform::createFont(22, 0, 400, false, face));
        FontUse heavy(platform::createFont(22, 0, 700, false, face));
        platform::selectFont(normal.dc, regular.font);
        platform::selectFont(bold.dc, heavy.font);
        normal.write(0, 0, "Player 1");
        bold.write(0, 0, "Player 1");
        // Integer arithmetic: bold must carry over a fifth more ink.
        EXPECT_GT(bold.ink().total, normal.ink().total * 6 / 5) << face;
    }
}

TEST(RasterText, UnderlineRunsUnderTheWholeText) {
    Page page;
    FontUse use(platform::createFont(22, 0, 400, true, "Courier New"));
    platform::selectFont(page.dc, use.font);
    platform::setTextColour(page.dc, 0);
    // The space matters: a line drawn only beneath the letters would leave a gap in the row.
    page.write(10, 10, "a b");
    platform::TextMetrics metrics = platform::textMetrics(page.dc);
    int cellRight = 10 + 3 * metrics.averageCharWidth;
    int underlineRow = -1;
    // Searches from the baseline to the bottom of the cell and stops at the first row that is
    // black across all three cells.
    for (int y = 10 + metrics.ascent; y < 10 + metrics.height && underlineRow < 0; ++y) {
        bool full = true;
        for (int x = 10; x < cellRight; ++x) full = full && page.at(x, y) == 0;
        if (full) underlineRow = y;
    }
    // Must stop the test here, since -1 would be used as a row below.
    ASSERT_GE(underlineRow, 0);
    EXPECT_EQ(page.at(9, underlineRow), white);
    EXPECT_EQ(page.at(cellRight, underlineRow), white);
}

// Blending with the see-through key would leave magenta fringes; pixels are the text colour or untouched.
TEST(RasterText, OverTheClearKeyPixelsAreAllOrNothing) {
    Page page(200, 40, raster::clearPixel);
    platform::setTextColour(page.dc, platform::rgb(10, 20, 30));
    page.write(5, 5, "Swishbox");
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            std::uint32_t p = page.at(x, y);
            // 0x000A141E is the text colour 10, 20, 30 in hexadecimal. The assertion ends the test
            // at the first bad pixel instead of reporting up to 8000 of them.
            ASSERT_TRUE(p == raster::clearPixel || p == 0x000A141Eu) << std::hex << p << " at " << std::dec << x << "," << y;
            drawn += p != raster::clearPixel;
        }
    // Without this, a page on which nothing was drawn would pass.
    EXPECT_GT(drawn, 50);
}

TEST(RasterText, EveryTextIsNotedWithTheFaceAsAsked) {
    // Clears the records first, as the test counts exactly two texts.
    sim::reset(sim::Config{});
    Page page;
    page.write(3, 4, "QUIT");
    FontUse use(platform::createFont(15, 0, 400, false, "Courier New"));
    platform::selectFont(page.dc, use.font);
    platform::setTextColour(page.dc, platform::rgb(234, 244, 38));
    // A length of 5 cuts the string, so the record must hold "Score" and not the whole literal.
    platform::textOut(page.dc, 50, 60, "Score: 12", 5);
    const auto& texts = sim::records().texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].face, "System");
    EXPECT_EQ(texts[0].height, 16);
    EXPECT_EQ(texts[0].text, "QUIT");
    // A memory context belongs to no window, so the name is empty.
    EXPECT_EQ(texts[1].window, "");
    EXPECT_EQ(texts[1].x, 50);
    EXPECT_EQ(texts[1].y, 60);
    EXPECT_EQ(texts[1].face, "Courier New");
    EXPECT_EQ(texts[1].height, 15);
    EXPECT_EQ(texts[1].colour, platform::rgb(234, 244, 38));
    EXPECT_EQ(texts[1].text, "Score");
}

TEST(RasterFonts, FontDeletedWhileSelectedStaysUsableUntilReleased) {
    Page page;
    // Held as a bare handle because the test deletes it itself; FontUse would delete it again.
    platform::Font font = platform::createFont(18, 0, 400, false, "Courier New");
    platform::Font previous = platform::selectFont(page.dc, font);
    platform::deleteFont(font);
    page.write(0, 0, "still here");
    EXPECT_GT(page.ink().pixels, 0);
    EXPECT_EQ(platform::textMetrics(page.dc).height, 18);
    // Selecting normally hands back the font it replaces; here that font was already deleted, so
    // null comes back and there is nothing left to delete.
    EXPECT_EQ(platform::selectFont(page.dc, previous), nullptr) << "the deleted font is gone once released";
    EXPECT_EQ(platform::textMetrics(page.dc).height, 16);
}

}  // namespace
