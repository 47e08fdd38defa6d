// Text for the pictures: faces found through fontconfig, glyphs rendered by FreeType into coverage maps.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// Anti-aliased coverage of a rendered text, with its baseline at row `baseline`. The sizes are layout pixels;
// the coverage has `scale` pixels to each, rendered at that size and laid out as at scale 1.
struct TextMask {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<float> coverage;
    int scale = 1;
};

// pattern is a fontconfig pattern such as "Liberation Sans:bold"; pixels is the em size. At drawingScale.
TextMask renderText(const std::string& pattern, float pixels, const std::string& text, float tracking = 0.0f);
// Grows the coverage by `radius` pixels on every side, within the map's own size, for outlines.
TextMask dilate(const TextMask& mask, float radius);
// Adds a blank border, to make room for a dilation.
TextMask pad(const TextMask& mask, int border);

// Draws with the top-left of the map at (left, top).
void drawText(Canvas& canvas, const TextMask& mask, int left, int top, const Shader& shader);
void drawText(Canvas& canvas, const TextMask& mask, int left, int top, Rgb colour);

}  // namespace assetgen
