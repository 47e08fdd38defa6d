// Faces for the Windows build: GDI finds and sizes them and draws each glyph, white on black, for its coverage.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/raster/typefaces.h"
#include "platform/raster/typefaces_common.h"

struct raster::FaceHandle {
    HFONT font = nullptr;
};

namespace raster {
namespace {

// A memory context over a 32-bit top-down section that one glyph at a time is drawn into.
struct GlyphCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

using TypefaceKey = std::tuple<std::string, int, int, int>;

// The faces and sizes asked for so far; a program asks for a handful, so nothing is ever evicted.
struct FontCache {
    std::map<TypefaceKey, std::unique_ptr<Typeface>> typefaces;
    GlyphCanvas canvas;
};
// Never destroyed, as the faces it hands out are in use to the very end.
FontCache& cache = *new FontCache;

// The stock font of a fresh context is a narrow bold sans, as on the other builds, not the old raster System font.
std::string faceFor(const char* faceName) {
    std::string wanted = lowercase(faceName);
    if (wanted.empty() || wanted == "system") return "Liberation Sans Narrow";
    return faceName;
}

HDC canvasDc() {
    if (!cache.canvas.dc) cache.canvas.dc = CreateCompatibleDC(nullptr);
    return cache.canvas.dc;
}

// Grown to the largest cell asked for; false when GDI cannot make it.
bool fitCanvas(int width, int height) {
    GlyphCanvas& canvas = cache.canvas;
    if (canvas.bitmap && width <= canvas.width && height <= canvas.height) return true;
    width = std::max(width, canvas.width);
    height = std::max(height, canvas.height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(canvasDc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;
    SelectObject(canvasDc(), bitmap);
    if (canvas.bitmap) DeleteObject(canvas.bitmap);
    canvas = {canvas.dc, bitmap, static_cast<std::uint32_t*>(bits), width, height};
    return true;
}

// The underline where the face records it, else just below the baseline.
void placeUnderline(Typeface& typeface, HDC dc) {
    typeface.underlineThickness = std::max(1, typeface.height / 20);
    int top = typeface.ascent + 1;
    OUTLINETEXTMETRICA outline{};
    if (GetOutlineTextMetricsA(dc, sizeof(outline), &outline) != 0) {
        typeface.underlineThickness = std::max(1, int(outline.otmsUnderscoreSize));
        top = typeface.ascent - outline.otmsUnderscorePosition - typeface.underlineThickness / 2;
    }
    setUnderlineTop(typeface, top);
}

std::unique_ptr<Typeface> openTypeface(const std::string& face, int height, int width, int weight) {
    HFONT font = CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (!font) return nullptr;
    HDC dc = canvasDc();
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    bool measured = GetTextMetricsA(dc, &metrics) != 0;
    auto typeface = std::make_unique<Typeface>();
    if (measured) {
        typeface->height = metrics.tmHeight;
        typeface->ascent = metrics.tmAscent;
        typeface->descent = metrics.tmHeight - metrics.tmAscent;
        typeface->averageCharWidth = std::max(1, int(metrics.tmAveCharWidth));
        placeUnderline(*typeface, dc);
    }
    SelectObject(dc, previous);
    bool fits = measured && fitCanvas(3 * std::max(metrics.tmMaxCharWidth, metrics.tmHeight), 2 * metrics.tmHeight);
    if (!fits) {
        DeleteObject(font);
        return nullptr;
    }
    typeface->face = new FaceHandle{font};
    return typeface;
}

// The ink's bounding box on the canvas; empty when the glyph leaves none.
RECT inkOf(const GlyphCanvas& canvas) {
    RECT box{canvas.width, canvas.height, 0, 0};
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.pixels[std::size_t(y) * canvas.width + x] & 0xFF) {
                box = {std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)), std::max(box.bottom, LONG(y + 1))};
            }
    return box;
}

// White on black, so any channel of a pixel is the glyph's coverage there.
void copyCoverage(const GlyphCanvas& canvas, const RECT& box, Glyph& glyph) {
    glyph.width = int(box.right - box.left);
    glyph.rows = int(box.bottom - box.top);
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.rows), 0);
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column)
            glyph.coverage[std::size_t(row) * glyph.width + column] =
                std::uint8_t(canvas.pixels[std::size_t(box.top + row) * canvas.width + box.left + column] & 0xFF);
}

}  // namespace

// GDI sizes faces in whole pixels, so a scaled face is the nearest whole size.
Typeface* findTypeface(const char* faceName, int height, int width, int weight, platform::DeviceScale scale) {
    height = int(std::lround(height * platform::factorOf(scale)));
    width = int(std::lround(width * platform::factorOf(scale)));
    limitCellSize(height, width);
    std::string face = faceFor(faceName);
    TypefaceKey key{lowercase(face.c_str()), height, width, weight};
    auto found = cache.typefaces.find(key);
    if (found == cache.typefaces.end()) found = cache.typefaces.emplace(key, openTypeface(face, height, width, weight)).first;
    return found->second.get();
}

// Drawn a cell in from the canvas's corner, so that ink left of the pen or above the cell is caught too.
const Glyph& glyphOf(Typeface& typeface, unsigned char code) {
    Glyph& glyph = typeface.glyphs[code];
    if (typeface.rendered[code]) return glyph;
    typeface.rendered[code] = true;
    const GlyphCanvas& canvas = cache.canvas;
    HDC dc = canvasDc();
    HGDIOBJ previous = SelectObject(dc, typeface.face->font);
    PatBlt(dc, 0, 0, canvas.width, canvas.height, BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    char text = char(code);
    int penX = typeface.height, penY = typeface.height / 2;
    SIZE extent{};
    if (TextOutA(dc, penX, penY, &text, 1) && GetTextExtentPoint32A(dc, &text, 1, &extent)) {
        GdiFlush();   // GDI may batch its drawing; the section's pixels are read straight after
        glyph.advance = int(extent.cx);
        RECT box = inkOf(canvas);
        if (box.right > box.left) {
            copyCoverage(canvas, box, glyph);
            glyph.left = int(box.left) - penX;
            glyph.top = penY + typeface.ascent - int(box.top);
        }
    }
    SelectObject(dc, previous);
    return glyph;
}

}  // namespace raster
