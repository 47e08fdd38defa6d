// Text: Latin-1 strings drawn anti-aliased with their cell's top-left at a point.
#include <algorithm>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/surface.h"
#include "platform/raster/typefaces.h"
#include "platform/raster/window_pixels.h"

namespace raster {
namespace {

// Bounds the layout arithmetic; no line of ours comes near it.
constexpr int longestDrawnText = 8192;
// In layOut this leaves 7 * 2^28 of an int for the pen to move right, or 229376 pixels for each of
// 8192 characters.
constexpr int farthestCoordinate = 1 << 28;

// Both are in program pixels, measured with the unscaled typeface. `ink` stays empty when no glyph
// has pixels, while `cell` still has the width of the advances.
struct TextLayout {
    platform::Rect cell;   // where the opaque background goes and the underline runs
    platform::Rect ink;    // every pixel a glyph covers
};

// Walks a pen along the baseline, placing each glyph's box relative to it. With y 10, ascent 13
// and a glyph whose top and rows are both 9, the baseline is 23 and the box spans rows 14 to 23,
// the last exclusive. Ink may stick out of the cell, since a box depends on the glyph's own
// offsets and not on its advance.
TextLayout layOut(Typeface& typeface, int x, int y, const unsigned char* text, int length) {
    TextLayout layout;
    int pen = x;
    int baseline = y + typeface.ascent;
    for (int i = 0; i < length; ++i) {
        const Glyph& glyph = glyphOf(typeface, text[i]);
        if (glyph.width > 0 && glyph.rows > 0) {
            platform::Rect box{pen + glyph.left, baseline - glyph.top, pen + glyph.left + glyph.width, baseline - glyph.top + glyph.rows};
            layout.ink = unite(layout.ink, box);
        }
        pen += glyph.advance;
    }
    layout.cell = {x, y, pen, y + typeface.height};
    return layout;
}

// Mixes each channel by coverage out of 255; adding 127 rounds to the nearest value. Under 200,
// over 100 and coverage 64 give (6400 + 38200 + 127) / 255 = 175. Coverage 0 returns `under` and
// 255 returns `over`, so no channel can spill into the next.
std::uint32_t blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        result |= ((b * coverage + a * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

// Blending into the see-through key would leave a coloured fringe around the text, so there it is all or nothing.
void plot(const Surface& surface, int x, int y, unsigned coverage, std::uint32_t colour) {
    const platform::Rect& area = surface.usable;
    // Clipping is done per pixel because a glyph can reach past the opened area, and at() itself
    // checks nothing.
    if (coverage == 0 || x < area.left || x >= area.right || y < area.top || y >= area.bottom) return;
    std::uint32_t& pixel = surface.at(x, y);
    std::uint32_t under = pixel & rgbMask;
    if (under == clearPixel) {
        if (coverage >= 128) pixel = colour;
        return;
    }
    pixel = coverage == 255 ? colour : blend(under, colour, coverage);
}

void fill(const Surface& surface, const platform::Rect& rect, std::uint32_t colour) {
    platform::Rect area = intersection(rect, surface.usable);
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(&surface.at(area.left, y), &surface.at(area.left, y) + (area.right - area.left), colour);
}

// Each glyph is drawn at the device size where the program's layout puts it, so that text keeps its width.
void drawGlyphs(const Surface& surface, Typeface& typeface, Typeface& device, platform::DeviceScale scale, int x, int y, const unsigned char* text,
                int length, std::uint32_t colour) {
    int pen = x;
    // The baseline is scaled once for the whole line, so all glyphs stand on the same device row.
    int baseline = platform::toDevice(y + typeface.ascent, scale);
    for (int i = 0; i < length; ++i) {
        const Glyph& glyph = glyphOf(device, text[i]);
        for (int row = 0; row < glyph.rows; ++row)
            for (int column = 0; column < glyph.width; ++column)
                plot(surface, platform::toDevice(pen, scale) + glyph.left + column, baseline - glyph.top + row,
                     glyph.coverage[std::size_t(row) * glyph.width + column], colour);
        // The pen moves by the program-size advance and is scaled only when plotting, so rounding
        // does not add up. At scale 1.5, advances of 8 put glyphs at 0, 12 and 24; a device face
        // advancing 13 would have drifted to 26.
        pen += glyphOf(typeface, text[i]).advance;
    }
}

// An empty rectangle must stay empty: widening one at the origin would give it a size and pull the
// area opened in textOut towards (0, 0).
platform::Rect widened(const platform::Rect& rect, bool wider) {
    if (!wider || isEmpty(rect)) return rect;
    return {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
}

// The offset counts from the cell's top, not the baseline: top 20, underlineTop 14 and thickness 1
// give row 34 alone.
platform::Rect underlineOf(const Typeface& typeface, const platform::Rect& cell) {
    int top = cell.top + typeface.underlineTop;
    return {cell.left, top, cell.right, top + typeface.underlineThickness};
}

// Full coverage makes plot overwrite clear-key pixels too, and keeps its clipping.
void drawUnderline(const Surface& surface, const platform::Rect& line, std::uint32_t colour) {
    for (int y = line.top; y < line.bottom; ++y)
        for (int x = line.left; x < line.right; ++x) plot(surface, x, y, 255, colour);
}

}  // namespace
}  // namespace raster

namespace platform {

void textOut(Dc dc, int x, int y, const char* text, int length) {
    if (!raster::isLiveDc(dc) || !text || length < 0) return;
    Font font = dc->font;
    // Must come before the record below is filled, because the search sets both the height and the
    // typeface read from here on.
    raster::findFaceIfPending(font);
    // Keeps the caller's own position and length, taken before the clamping below; the ink is
    // added once the layout is known.
    raster::DrawnText drawn{dc->forWindow ? dc->window : nullptr, x, y, font->face.c_str(), font->height, dc->textColour, text, length, {}};
    // Text that cannot be drawn is still reported, with empty ink, and not even its opaque
    // background is painted.
    if (!font->typeface || length == 0) {
        raster::noteTextDrawn(drawn);
        return;
    }
    x = std::clamp(x, -raster::farthestCoordinate, raster::farthestCoordinate);
    y = std::clamp(y, -raster::farthestCoordinate, raster::farthestCoordinate);
    length = std::min(length, raster::longestDrawnText);
    raster::Typeface& typeface = *font->typeface;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    raster::TextLayout layout = raster::layOut(typeface, x, y, bytes, length);
    drawn.ink = layout.ink;
    raster::noteTextDrawn(drawn);
    bool opaque = dc->bkMode == BkMode::Opaque;
    Rect underline = font->underline ? raster::underlineOf(typeface, layout.cell) : Rect{};
    DeviceScale scale = raster::scaleOf(dc);
    // Not null here, because typefaceAt falls back to the font's own typeface, which was checked
    // above.
    raster::Typeface* device = raster::typefaceAt(font, scale);
    // The device glyphs may reach a pixel beyond the program's ink.
    Rect touched = raster::unite(raster::unite(opaque ? layout.cell : Rect{}, raster::widened(layout.ink, scale != unitScale)), underline);
    // Background, glyphs and underline share one surface, so the area must cover all three before
    // it is opened; anything outside it would be clipped away.
    raster::Surface surface = raster::openSurface(dc, raster::scaled(touched, scale), true);
    // The background goes first, since glyph edges blend with whatever colour is already there and
    // a later fill would erase them.
    if (opaque) raster::fill(surface, raster::scaled(layout.cell, scale), raster::pixelOf(dc->bkColour));
    std::uint32_t colour = raster::pixelOf(dc->textColour);
    raster::drawGlyphs(surface, typeface, *device, scale, x, y, bytes, length, colour);
    if (font->underline) raster::drawUnderline(surface, raster::scaled(underline, scale), colour);
    raster::closeSurface(surface);
}

}  // namespace platform
