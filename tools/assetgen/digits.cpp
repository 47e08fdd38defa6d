// DIGITS: ten lit-segment digits for the scoreboard, over a black band left for the ticker text.
#include <array>
#include <cmath>

#include "tools/assetgen/pictures.h"

namespace assetgen {

namespace {

constexpr int cellWidth = 16, cellHeight = 22;

struct Segment {
    float ax, ay, bx, by;
};

// Centre lines of the seven segments a to g, in cell pixels.
constexpr float left = 3.5f, right = 12.5f, top = 2.5f, middle = 11.0f, bottom = 19.5f;
const std::array<Segment, 7> segments = {{
    {left, top, right, top},         // a
    {right, top, right, middle},     // b
    {right, middle, right, bottom},  // c
    {left, bottom, right, bottom},   // d
    {left, middle, left, bottom},    // e
    {left, top, left, middle},       // f
    {left, middle, right, middle},   // g
}};

// Which segments each digit lights, a in the lowest bit.
constexpr std::array<unsigned, 10> litSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// A bar with pointed ends, slanted a little as scoreboard digits are.
float segmentShape(float x, float y, const Segment& s, float originX) {
    const float slant = 0.10f;
    x -= originX + (middle - y) * slant;
    const float dx = s.bx - s.ax, dy = s.by - s.ay, length = std::hypot(dx, dy);
    const float ux = dx / length, uy = dy / length;
    const float along = (x - s.ax) * ux + (y - s.ay) * uy, across = -(x - s.ax) * uy + (y - s.ay) * ux;
    const float halfWidth = 1.35f, reach = length / 2 - 0.9f;
    return std::fmax(std::fabs(across) - halfWidth, std::fabs(along - length / 2) + std::fabs(across) - reach);
}

}  // namespace

Picture makeDigits() {
    Canvas canvas = makeCanvas(500, 40, rgb255(0, 0, 0));
    for (int digit = 0; digit < 10; ++digit)
        for (int i = 0; i < 7; ++i) {
            const bool lit = litSegments[digit] >> i & 1u;
            const float originX = static_cast<float>(cellWidth * digit);
            const Shader colour = [lit](float, float y) {
                return lit ? mix(rgb255(255, 128, 72), rgb255(236, 46, 22), y / cellHeight) : rgb255(40, 12, 9);
            };
            paint(canvas, [&](float x, float y) { return segmentShape(x, y, segments[i], originX); }, colour, 1.0f,
                  Box{cellWidth * digit, 0, cellWidth * (digit + 1), cellHeight});
        }
    return flatten(canvas);
}

}  // namespace assetgen
