// Display lettering shared by the title pictures: a filled text with an outline and a drop shadow.
#pragma once

#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/text.h"

namespace assetgen {

struct LetteringStyle {
    std::string face = "Liberation Sans:bold";
    Rgb top, bottom;        // fill, from the top of the letters down
    Rgb outline;
    float outlineWidth = 2.0f;
    Rgb shadow;
    int shadowOffset = 0;   // none when 0
    float tracking = 0.0f;
};

// Renders `text` at the largest size up to `pixels` that fits `maxWidth`.
TextMask fitText(const LetteringStyle& style, const std::string& text, float pixels, int maxWidth);
// Draws with the map's top-left at (left, top); the outline spills over by its width.
void drawLettering(Canvas& canvas, const LetteringStyle& style, const TextMask& mask, int left, int top);

}  // namespace assetgen
