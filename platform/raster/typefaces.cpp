// Finding faces through fontconfig, sizing and caching them and rendering their glyphs with FreeType.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/raster/typefaces.h"
#include "platform/raster/typefaces_common.h"

struct raster::FaceHandle {
    FT_Face ft = nullptr;
};

namespace raster {
namespace {

constexpr int boldWeight = 600;
// The help pages' longest lines and the captions over two lines were laid out for a face a little narrower than
// Courier New and no taller.
constexpr double courierWidthScale = 0.95;

struct FaceFile {
    std::string path;
    int index = 0;
    bool hasBold = false;
    double widthScale = 1;   // glyphs drawn this much narrower than the face has them
};

using TypefaceKey = std::tuple<std::string, int, int, int, bool, int>;

// The faces and sizes asked for so far; a program asks for a handful, so nothing is ever evicted.
struct FontCache {
    FT_Library library = nullptr;
    bool libraryFailed = false;
    std::map<std::pair<std::string, bool>, FaceFile> files;
    std::map<TypefaceKey, std::unique_ptr<Typeface>> typefaces;
};
// Never destroyed, as the faces it hands out are in use to the very end.
FontCache& cache = *new FontCache;

// The Windows core faces map to stand-ins before fontconfig is asked: metric-compatible ones where the menus'
// layouts hold the texts at their width, narrower ones (a condensed face, or a face drawn condensed) where
// they do not.
struct StandIn {
    const char* name;
    const char* family;
    double widthScale;
};

StandIn standInFor(const char* faceName) {
    static const StandIn standIns[] = {
        {"courier new", "Nimbus Mono PS", courierWidthScale}, {"courier", "Nimbus Mono PS", courierWidthScale},
        {"times new roman", "Liberation Serif", 1},           {"arial", "Liberation Sans", 1},
        {"system", "Liberation Sans Narrow", 1},              {"", "Liberation Sans Narrow", 1},
    };
    std::string wanted = lowercase(faceName);
    for (const StandIn& standIn : standIns)
        if (wanted == standIn.name) return standIn;
    return {faceName, faceName, 1};
}

FaceFile matchFace(const std::string& family, bool bold) {
    FaceFile result;
    if (!FcInit()) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome;
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    FcPatternDestroy(pattern);
    if (!match) return result;
    FcChar8* path = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) result.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &result.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    result.hasBold = weight >= FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
    return result;
}

const FaceFile& faceFileFor(const char* faceName, bool bold) {
    const StandIn standIn = standInFor(faceName);
    std::string family = standIn.family;
    auto key = std::make_pair(lowercase(family.c_str()), bold);
    auto found = cache.files.find(key);
    if (found == cache.files.end()) {
        FaceFile file = matchFace(family, bold);
        file.widthScale = standIn.widthScale;
        found = cache.files.emplace(key, file).first;
    }
    return found->second;
}

FT_Library library() {
    if (!cache.library && !cache.libraryFailed) cache.libraryFailed = FT_Init_FreeType(&cache.library) != 0;
    return cache.library;
}

// The average width as the core Windows faces record it: lower-case letters and the space, weighted by
// how often they occur in English text. Newer faces, the stand-ins among them, average all their glyphs instead,
// which would make text laid out for the originals too narrow. In the units `loadFlags` load advances in;
// zero when a letter is missing.
double weightedAdvance(FT_Face face, FT_Int32 loadFlags) {
    static const int perThousand[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                        56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        FT_UInt index = FT_Get_Char_Index(face, i < 26 ? FT_ULong('a' + i) : FT_ULong(' '));
        if (index == 0 || FT_Load_Glyph(face, index, loadFlags) != 0) return 0;
        sum += double(face->glyph->advance.x) * perThousand[i];
    }
    return sum / 1000;
}

// Windows measures a TrueType cell from the OS/2 table's Windows ascent and descent.
void cellUnits(FT_Face face, double& ascent, double& descent, double& averageWidth) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    ascent = face->ascender;
    descent = -face->descender;
    averageWidth = face->units_per_EM / 2.0;
    if (os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
        }
        if (os2->xAvgCharWidth > 0) averageWidth = os2->xAvgCharWidth;
    }
    if (double weighted = weightedAdvance(face, FT_LOAD_NO_SCALE); weighted > 0) averageWidth = weighted;
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 0.8;
        descent = face->units_per_EM * 0.2;
    }
}

bool sizeTypeface(Typeface& typeface, int height, int width, double widthScale, double factor) {
    FT_Face face = typeface.face->ft;
    double ascentUnits, descentUnits, averageUnits;
    cellUnits(face, ascentUnits, descentUnits, averageUnits);
    double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    // A negative height is the em size without the internal leading, as on Win32.
    double ppemY = (height > 0 ? height * units / (ascentUnits + descentUnits) : -height) * factor;
    typeface.height = height > 0 ? int(std::lround(height * factor)) : int(std::lround((ascentUnits + descentUnits) * ppemY / units));
    typeface.ascent = int(std::lround(ascentUnits * ppemY / units));
    typeface.descent = typeface.height - typeface.ascent;
    double naturalAverage = std::max(averageUnits * ppemY / units, 0.5);
    double ppemX = width > 0 ? ppemY * width * factor / naturalAverage : ppemY * widthScale;
    if (FT_Set_Char_Size(face, FT_F26Dot6(std::lround(ppemX * 64)), FT_F26Dot6(std::lround(ppemY * 64)), 72, 72) != 0) return false;
    // Measured on the hinted advances text is laid out with, so that a fixed-pitch face's average is its advance.
    double hinted = weightedAdvance(face, FT_LOAD_NO_BITMAP) / 64.0;
    double average = hinted > 0 ? hinted : naturalAverage;
    typeface.averageCharWidth = width > 0 ? int(std::lround(width * factor)) : std::max(1, int(std::lround(average)));
    return true;
}

void placeUnderline(Typeface& typeface) {
    FT_Face face = typeface.face->ft;
    double scale = face->size->metrics.y_scale / 65536.0 / 64.0;
    typeface.underlineThickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
    int centre = typeface.ascent + int(std::lround(-face->underline_position * scale));
    int top = centre - typeface.underlineThickness / 2;
    setUnderlineTop(typeface, top);
}

std::unique_ptr<Typeface> openTypeface(const FaceFile& file, int height, int width, bool bold, double factor) {
    auto typeface = std::make_unique<Typeface>();
    if (file.path.empty() || !library()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    typeface->face = new FaceHandle{face};
    typeface->fractional = factor != std::floor(factor);
    if (!sizeTypeface(*typeface, height, width, file.widthScale, factor)) {
        FT_Done_Face(face);
        delete typeface->face;
        return nullptr;
    }
    placeUnderline(*typeface);
    if (bold && !file.hasBold) {
        typeface->boldStrength = std::max(1, int(std::lround(typeface->height / 20.0)));
        if (width == 0) typeface->averageCharWidth += typeface->boldStrength;
    }
    return typeface;
}

void copyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.assign(std::size_t(glyph.width) * std::size_t(glyph.rows), 0);
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* line = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                      : bitmap.buffer + (glyph.rows - 1 - row) * -bitmap.pitch;
        std::copy_n(line, glyph.width, glyph.coverage.begin() + std::ptrdiff_t(row) * glyph.width);
    }
}

}  // namespace

Typeface* findTypeface(const char* faceName, int height, int width, int weight, platform::DeviceScale scale) {
    bool bold = weight >= boldWeight;
    limitCellSize(height, width);
    const FaceFile& file = faceFileFor(faceName, bold);
    TypefaceKey key{file.path, file.index, height, width, bold, scale.quarters};
    auto found = cache.typefaces.find(key);
    if (found == cache.typefaces.end())
        found = cache.typefaces.emplace(key, openTypeface(file, height, width, bold, platform::factorOf(scale))).first;
    return found->second.get();
}

const Glyph& glyphOf(Typeface& typeface, unsigned char code) {
    Glyph& glyph = typeface.glyphs[code];
    if (typeface.rendered[code]) return glyph;
    typeface.rendered[code] = true;
    FT_Face face = typeface.face->ft;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), typeface.fractional ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_BITMAP) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (typeface.boldStrength > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_EmboldenXY(&slot->outline, typeface.boldStrength * 64, 0);
    glyph.advance = int((slot->advance.x + 32) >> 6) + typeface.boldStrength;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    copyCoverage(slot->bitmap, glyph);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    return glyph;
}

}  // namespace raster
