// What both text back ends do alike with a font request: its face name's case, its cell size and its underline.
#include "platform/raster/typefaces_common.h"

#include <algorithm>
#include <cctype>

namespace raster {
namespace {

constexpr int defaultCellHeight = 16;
constexpr int largestCellHeight = 1000;

}  // namespace

std::string lowercase(const char* text) {
    std::string result = text ? text : "";
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

void limitCellSize(int& height, int& width) {
    if (height == 0) height = defaultCellHeight;
    height = std::clamp(height, -largestCellHeight, largestCellHeight);
    width = std::clamp(width, 0, largestCellHeight);
}

void setUnderlineTop(Typeface& typeface, int top) {
    typeface.underlineTop = std::clamp(top, typeface.ascent + 1, std::max(typeface.ascent + 1, typeface.height - typeface.underlineThickness));
}

}  // namespace raster
