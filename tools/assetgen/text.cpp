// FreeType text rendering into coverage maps, faces looked up with fontconfig.
#include "tools/assetgen/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// Started on first use and kept for the whole run. If starting throws, the static stays
// uninitialised and the next call tries again.
FT_Library library() {
    static FT_Library instance = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType does not start");
        return l;
    }();
    return instance;
}

// Fontconfig answers with the closest match, so a missing family normally yields another font
// instead of an error.
std::string fontFile(const std::string& pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcChar8* file = nullptr;
    std::string path;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
    // Both patterns are released before the throw below.
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(wanted);
    if (path.empty()) throw std::runtime_error("no font for " + pattern);
    return path;
}

// Each pattern is opened once and the face is shared from then on. A face remembers its last size,
// so users must set the size before reading metrics or loading glyphs.
FT_Face face(const std::string& pattern) {
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(pattern);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(library(), fontFile(pattern).c_str(), 0, &f) != 0) throw std::runtime_error("bad font " + pattern);
    faces[pattern] = f;
    return f;
}

// Coordinates count cells of the coverage map, `scale` to a layout pixel. Outside the map there is
// no ink, which lets dilate() read past the edges.
float at(const TextMask& m, int x, int y) {
    const int width = m.width * m.scale, height = m.height * m.scale;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return m.coverage[static_cast<std::size_t>(y) * width + x];
}

// Cuts the mask down to the columns from the first that holds ink to the last; returns the first.
int cropColumns(TextMask& mask) {
    // The loops run over layout pixels, so the mask must still be at scale 1. Without ink, as for
    // a text of spaces, it stays as it is and 0 is returned.
    int first = mask.width, last = -1;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (at(mask, x, y) > 0.0f) first = std::min(first, x), last = std::max(last, x);
    if (last < 0) return 0;
    TextMask cropped{last - first + 1, mask.height, mask.baseline, {}};
    cropped.coverage.resize(static_cast<std::size_t>(cropped.width) * cropped.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < cropped.width; ++x)
            cropped.coverage[static_cast<std::size_t>(y) * cropped.width + x] = at(mask, x + first, y);
    mask = cropped;
    return first;
}

// The glyphs at `scale` times the em size into a map `scale` times `width` x `height`, with the pen and the
// baseline where the layout at scale 1 has them.
std::vector<float> rasterise(FT_Face f, float pixels, const std::string& text, float tracking, int scale, int width, int height,
                             int ascent, int margin) {
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 13 pixels at scale 1 become 832.
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixels * scale * 64)), 72, 72);
    const int rowLength = width * scale, rows = height * scale, baseline = ascent * scale;
    std::vector<float> coverage(static_cast<std::size_t>(rowLength) * rows, 0.0f);
    // Starting a margin in from the left leaves room for glyphs that reach back behind the pen.
    float pen = static_cast<float>(margin * scale);
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(f, ch);
        // Kerning needs a pair, so the first glyph has none; the offset comes in 1/64 pixel.
        if (previous && FT_HAS_KERNING(f)) {
            FT_Vector kern{};
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &kern);
            pen += kern.x / 64.0f;
        }
        // A glyph that cannot be loaded draws nothing, adds no advance and does not become the
        // left half of the next kerning pair.
        if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along the text.
        const int left = static_cast<int>(std::lround(pen)) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= rowLength || y >= rows) continue;
                float& c = coverage[static_cast<std::size_t>(y) * rowLength + x];
                // Neighbouring glyphs may overlap, so coverage is added and capped at 1. Rows are
                // `pitch` bytes apart, which can be more than the bitmap's width.
                c = std::min(1.0f, c + bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
            }
        // Tracking is given in layout pixels and has to grow with the scale, whereas the advance
        // already comes from the enlarged glyph.
        pen += slot->advance.x / 64.0f + tracking * static_cast<float>(scale);
        previous = glyph;
    }
    return coverage;
}

}  // namespace

TextMask renderText(const std::string& pattern, float pixels, const std::string& text, float tracking) {
    FT_Face f = face(pattern);
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72);
    // Metrics are in 1/64 pixel. The ascender is rounded up, so 770 gives 13 rows; the descender
    // is negative, and -180 gives 2 plus a spare row.
    const int ascent = static_cast<int>((f->size->metrics.ascender + 63) / 64);
    const int descent = static_cast<int>(-f->size->metrics.descender / 64) + 1;
    const int margin = static_cast<int>(pixels);
    // The width is a generous guess to be cropped later: three letters at 13 pixels without
    // tracking get 3 * 15 + 26 = 71 columns.
    TextMask mask{static_cast<int>(text.size() * (pixels + tracking + 2)) + 2 * margin, ascent + descent, ascent, {}};
    const int fullWidth = mask.width;
    // The layout is fixed at scale 1 first, so width, height, baseline and crop are the same
    // whatever drawingScale is.
    mask.coverage = rasterise(f, pixels, text, tracking, 1, fullWidth, mask.height, ascent, margin);
    const int first = cropColumns(mask);
    const int s = drawingScale;
    if (s == 1) return mask;
    // The text is drawn anew at the larger size instead of being enlarged, which keeps its edges
    // sharp. It uses the uncropped width, so that the crop found above still applies: with s = 2
    // and 11 columns cut, copying starts at fine column 22.
    const std::vector<float> fine = rasterise(f, pixels, text, tracking, s, fullWidth, mask.height, ascent, margin);
    const int width = mask.width * s;
    mask.scale = s;
    mask.coverage.assign(static_cast<std::size_t>(width) * (mask.height * s), 0.0f);
    for (int y = 0; y < mask.height * s; ++y)
        for (int x = 0; x < width; ++x)
            mask.coverage[static_cast<std::size_t>(y) * width + x] = fine[static_cast<std::size_t>(y) * (fullWidth * s) + x + first * s];
    return mask;
}

// The border is in layout pixels and the baseline moves down with it. Padding before dilate()
// gives the ink room to grow, because dilate() keeps the map's size.
TextMask pad(const TextMask& mask, int border) {
    const int s = mask.scale;
    TextMask out{mask.width + 2 * border, mask.height + 2 * border, mask.baseline + border, {}, s};
    const int width = out.width * s;
    out.coverage.assign(static_cast<std::size_t>(width) * (out.height * s), 0.0f);
    for (int y = 0; y < mask.height * s; ++y)
        for (int x = 0; x < mask.width * s; ++x)
            out.coverage[static_cast<std::size_t>(y + border * s) * width + x + border * s] = at(mask, x, y);
    return out;
}

TextMask dilate(const TextMask& mask, float radius) {
    const float reach = radius * static_cast<float>(mask.scale);
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    const int width = mask.width * mask.scale, height = mask.height * mask.scale;
    TextMask out = mask;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // The weight falls from 1 to 0 over one cell around the radius, for a smooth
                    // rim: with a reach of 2, a cell at distance 1 counts fully, at 2 half and at
                    // 3 not at all.
                    const float weight = std::clamp(reach + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, at(mask, x + dx, y + dy) * weight);
                }
            // Results go to a copy while the source stays unchanged; written in place, grown ink
            // would be grown again by the cells that follow.
            out.coverage[static_cast<std::size_t>(y) * width + x] = best;
        }
    return out;
}

void drawText(Canvas& canvas, const TextMask& mask, int left, int top, const Shader& shader) {
    paintCoverage(canvas, mask.coverage, mask.width, mask.height, left, top, shader);
}

void drawText(Canvas& canvas, const TextMask& mask, int left, int top, Rgb colour) {
    drawText(canvas, mask, left, top, [colour](float, float) { return colour; });
}

}  // namespace assetgen
