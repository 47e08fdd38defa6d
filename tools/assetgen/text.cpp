// FreeType text rendering into coverage maps, faces looked up with fontconfig.
#include "tools/assetgen/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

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

// A map of coverage, `width` x `height` pixels of a canvas.
struct Coverage {
    int width = 0, height = 0;
    std::vector<float> values;

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return values[static_cast<std::size_t>(y) * width + x];
    }
};

// Where the pen stands for each character of `text` at `pixels` em size, from 0: kerned, tracked, each origin
// on the pen's place before it is rounded to a pixel.
std::vector<float> penPlaces(FT_Face f, float pixels, const std::string& text, float tracking) {
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72);
    std::vector<float> places;
    float pen = 0;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(f, ch);
        if (previous && FT_HAS_KERNING(f)) {
            FT_Vector kern{};
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_DEFAULT, &kern);
            pen += kern.x / 64.0f;
        }
        places.push_back(pen);
        if (FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT) != 0) continue;
        pen += f->glyph->advance.x / 64.0f + tracking;
        previous = glyph;
    }
    return places;
}

// The glyphs at `pixels` em size into a map of `width` x `height` pixels, on the baseline row `baseline`, each
// glyph's origin at its pen place rounded to a whole pixel.
Coverage rasterise(FT_Face f, float pixels, const std::string& text, const std::vector<float>& pens, int width, int height,
                   int baseline) {
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72);
    Coverage coverage{width, height, std::vector<float>(static_cast<std::size_t>(width) * height, 0.0f)};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (FT_Load_Glyph(f, FT_Get_Char_Index(f, static_cast<unsigned char>(text[i])), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(std::lround(pens[i])) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                float& c = coverage.values[static_cast<std::size_t>(y) * width + x];
                c = std::min(1.0f, c + bitmap.buffer[row * bitmap.pitch + col] / 255.0f);
            }
    }
    return coverage;
}

// The first and last columns that hold ink, or (width, -1).
std::pair<int, int> inkColumns(const Coverage& coverage) {
    int first = coverage.width, last = -1;
    for (int y = 0; y < coverage.height; ++y)
        for (int x = 0; x < coverage.width; ++x)
            if (coverage.at(x, y) > 0.0f) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

// Grows the coverage by `reach` pixels on every side, within the map.
Coverage dilated(const Coverage& coverage, float reach) {
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    Coverage out = coverage;
    for (int y = 0; y < coverage.height; ++y)
        for (int x = 0; x < coverage.width; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float weight = std::clamp(reach + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    best = std::max(best, coverage.at(x + dx, y + dy) * weight);
                }
            out.values[static_cast<std::size_t>(y) * coverage.width + x] = best;
        }
    return out;
}

}  // namespace

TextMask renderText(const std::string& pattern, float pixels, const std::string& text, float tracking) {
    FT_Face f = face(pattern);
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72);
    const int ascent = static_cast<int>((f->size->metrics.ascender + 63) / 64);
    const int descent = static_cast<int>(-f->size->metrics.descender / 64) + 1;
    const int margin = static_cast<int>(pixels);
    const int roomy = static_cast<int>(text.size() * (pixels + tracking + 2)) + 2 * margin;
    std::vector<float> pens = penPlaces(f, pixels, text, tracking);
    for (float& pen : pens) pen += static_cast<float>(margin);
    // Measured at scale 1: the box is cut down to the columns that hold ink.
    auto [first, last] = inkColumns(rasterise(f, pixels, text, pens, roomy, ascent + descent, ascent));
    if (last < 0) first = 0, last = roomy - 1;
    for (float& pen : pens) pen -= static_cast<float>(first);
    return {last - first + 1, ascent + descent, ascent, pattern, text, pixels, std::move(pens), 0, false, 0.0f};
}

TextMask pad(const TextMask& mask, int border) {
    TextMask out = mask;
    out.width += 2 * border;
    out.height += 2 * border;
    out.baseline += border;
    out.border += border;
    return out;
}

TextMask dilate(const TextMask& mask, float radius) {
    TextMask out = mask;
    out.dilated = true;
    out.spread = radius;
    return out;
}

void drawText(Canvas& canvas, const TextMask& mask, int left, int top, const Shader& shader) {
    const platform::DeviceScale scale = canvas.scale;
    const float factor = factorOf(canvas);
    auto edge = [scale](int layout) { return platform::toDevice(layout, scale); };
    // Rendered at the scaled size, a glyph may reach a pixel past the box it has at scale 1: the map has room round it.
    const int room = static_cast<int>(std::ceil((2 + mask.spread) * factor)) + 1;
    const int x = edge(left) - room, y = edge(top) - room;
    const int glyphLeft = left + mask.border;
    std::vector<float> pens = mask.pens;
    for (float& pen : pens) pen = (glyphLeft + pen) * factor - static_cast<float>(x);
    Coverage coverage = rasterise(face(mask.pattern), mask.pixels * factor, mask.text, pens, edge(left + mask.width) - x + room,
                                  edge(top + mask.height) - y + room, edge(top + mask.baseline) - y);
    if (mask.dilated) coverage = dilated(coverage, mask.spread * factor);
    paintCoverage(canvas, coverage.values, coverage.width, coverage.height, x, y, shader);
}

void drawText(Canvas& canvas, const TextMask& mask, int left, int top, Rgb colour) {
    drawText(canvas, mask, left, top, [colour](float, float) { return colour; });
}

}  // namespace assetgen
