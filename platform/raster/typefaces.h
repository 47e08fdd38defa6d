// Faces found and sized with the Win32 meaning of a font's height and width; each build links one text back end.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/device_scale.h"

namespace raster {

// One character's anti-aliased coverage, rows top-down.
struct Glyph {
    std::vector<std::uint8_t> coverage;
    int width = 0, rows = 0;
    int left = 0;      // from the pen to the coverage's left column
    int top = 0;       // from the baseline up to the coverage's top row
    int advance = 0;   // whole pixels, as text is laid out on the pixel grid
};

// The text back end's own record of an opened face.
struct FaceHandle;

// One face at one size, shared by every font created alike; lives for the process.
struct Typeface {
    FaceHandle* face = nullptr;   // owned by the back end, which never closes a face it has handed out
    int height = 0, ascent = 0, descent = 0;
    int averageCharWidth = 0;
    int underlineTop = 0;         // rows below the cell's top
    int underlineThickness = 1;
    int boldStrength = 0;         // whole pixels added to each stroke when the face has no bold of its own
    bool fractional = false;      // sized at a fractional scale: hinted lightly, as the face's own hints moved its glyphs by half a pixel there
    Glyph glyphs[256];
    bool rendered[256] = {};
};

// Null when no face can be found or opened; height, width and weight as in platform::createFont. At a scale the
// face is sized that much larger, fractions of a pixel included, and its metrics count device pixels.
Typeface* findTypeface(const char* faceName, int height, int width, int weight, platform::DeviceScale scale = platform::unitScale);
// `code` is a Latin-1 byte, which is also its Unicode code point.
const Glyph& glyphOf(Typeface& typeface, unsigned char code);

}  // namespace raster
