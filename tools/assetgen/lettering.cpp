// Outlined, shaded display lettering for the title and the high-score heading.
#include "tools/assetgen/lettering.h"

#include <cmath>

namespace assetgen {

// Text is first rendered to a mask by fitText, then drawLettering paints its shadow, outline and
// fill, in that order. A mask wider than the limit is rendered once more at a proportionally
// smaller size: 400 wide against 300 turns 52 pixels into 39.
TextMask fitText(const LetteringStyle& style, const std::string& text, float pixels, int maxWidth) {
    TextMask mask = renderText(style.face, pixels, text, style.tracking);
    if (mask.width > maxWidth) mask = renderText(style.face, pixels * maxWidth / mask.width, text, style.tracking);
    return mask;
}

void drawLettering(Canvas& canvas, const LetteringStyle& style, const TextMask& mask, int left, int top) {
    // Room for the outline to grow: a width of 2 gives a border of 3. The same border is taken off
    // the position below, so the letters still start at (left, top).
    const int border = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
    const TextMask padded = pad(mask, border);
    const TextMask outline = dilate(padded, style.outlineWidth);
    const int x = left - border, y = top - border;
    if (style.shadowOffset) drawText(canvas, outline, x + style.shadowOffset, y + style.shadowOffset, style.shadow);
    drawText(canvas, outline, x, y, style.outline);
    const float height = static_cast<float>(mask.baseline);
    drawText(canvas, padded, x, y, [&](float, float py) {
        // With a baseline of 40, the top colour holds for 10 pixels and the bottom colour is
        // reached at 42; the clamp covers the rows outside.
        return mix(style.top, style.bottom, std::fmin(std::fmax((py - top - height * 0.25f) / (height * 0.8f), 0.0f), 1.0f));
    });
}

}  // namespace assetgen
