// Text for the pictures: faces found through fontconfig, glyphs rendered by FreeType into coverage maps.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// A rendered text, measured in layout pixels with its baseline at row `baseline`. It is rendered again for each
// canvas it is drawn on, at the canvas's scale of the em size, its glyphs where the layout at scale 1 puts them.
struct TextMask {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::string pattern;
    std::string text;
    float pixels = 0;          // the em size
    std::vector<float> pens;   // each character's pen place on the baseline, from the left edge of the glyphs' box
    int border = 0;            // blank layout pixels round the glyphs' box
    bool dilated = false;
    float spread = 0;          // of the coverage on every side once dilated, in layout pixels
};

// pattern is a fontconfig pattern such as "Liberation Sans:bold"; pixels is the em size.
TextMask renderText(const std::string& pattern, float pixels, const std::string& text, float tracking = 0.0f);
// Grows the coverage by `radius` layout pixels on every side, for outlines.
TextMask dilate(const TextMask& mask, float radius);
// Adds a blank border, to make room for a dilation.
TextMask pad(const TextMask& mask, int border);

// Draws with the top-left of the map at (left, top).
void drawText(Canvas& canvas, const TextMask& mask, int left, int top, const Shader& shader);
void drawText(Canvas& canvas, const TextMask& mask, int left, int top, Rgb colour);

}  // namespace assetgen
