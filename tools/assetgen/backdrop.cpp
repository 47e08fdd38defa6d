// BACK.BMP: an indoor court seen from the side, soft and calm so the ball and the net stand out over it.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/vec3.h"

namespace assetgen {

namespace {

constexpr int width = 1024, height = 768;
constexpr float wallBottom = 500, padBottom = 536;
const float lampXs[3] = {170, 512, 854};

Rgb wall(float x, float y) {
    Rgb c = mix(rgb255(14, 22, 48), rgb255(44, 62, 108), y / wallBottom);
    for (float lx : lampXs) {
        const float d = std::hypot((x - lx) / 260, (y + 40) / 420);
        c = add(c, scale(rgb255(120, 104, 70), std::exp(-d * d * 2.2f) * 0.55f));
    }
    // Far stands: rows of a blurred crowd, only a texture at this distance.
    if (y > 300) {
        const float rows = std::sin((y - 300) * 0.45f) * 0.5f + 0.5f;
        const float crowd = fractal3(x * 0.08f, y * 0.12f, 0.5f, 3, 71);
        c = mix(c, scale(mix(rgb255(90, 70, 80), rgb255(60, 80, 120), crowd), 0.8f + 0.3f * rows), 0.35f * smoothStep(300, 360, y));
    }
    return c;
}

// Four pennants hung high on the far wall, muted so they stay in the background.
Rgb banners(float x, float y, Rgb c) {
    const Rgb colours[4] = {rgb255(120, 30, 36), rgb255(30, 50, 100), rgb255(150, 110, 40), rgb255(40, 80, 60)};
    for (int i = 0; i < 4; ++i) {
        const float left = 360.0f + 90.0f * i, right = left + 56, top = 30, bottom = 140;
        const float tip = bottom + 22 - std::fabs(x - (left + right) / 2) * 22 / 28;
        if (x < left || x > right || y < top || y > tip) continue;
        Rgb banner = colours[i];
        if (y > top + 10 && y < top + 14) banner = rgb255(200, 190, 160);
        const float emblem = std::hypot(x - (left + right) / 2, y - (top + 62));
        if (emblem < 13) banner = mix(banner, rgb255(220, 210, 180), emblem < 10 ? 0.5f : 0.8f);
        return mix(c, banner, 0.7f);
    }
    return c;
}

Rgb pad(float x, float y) {
    Rgb c = mix(rgb255(150, 26, 30), rgb255(96, 14, 20), (y - wallBottom) / (padBottom - wallBottom));
    if (y < wallBottom + 2.5f) c = rgb255(210, 200, 190);
    if (std::fmod(x, 256.0f) < 2.0f) c = scale(c, 0.7f);
    return c;
}

// Depth into the floor, 0 at the far edge and 1 at the bottom of the picture.
float floorDepth(float y) { return (y - padBottom) / (height - padBottom); }

Rgb floorWood(float x, float y) {
    const float depth = floorDepth(y);
    const float boardCoordinate = std::pow(depth, 0.7f) * 34;
    const int board = static_cast<int>(boardCoordinate);
    const float grain = fractal3(x * 0.01f / (0.3f + depth), board * 7.3f, 0.2f, 4, 81);
    Rgb c = mix(rgb255(178, 118, 62), rgb255(222, 164, 98), grain);
    c = scale(c, 0.93f + 0.1f * noise3(board * 3.1f, 0, 0, 82));
    const float seam = boardCoordinate - board;
    if (seam < 0.06f) c = scale(c, 0.82f);
    const float joint = std::fmod(x / (0.5f + depth) + board * 137.0f, 420.0f);
    if (joint < 1.2f) c = scale(c, 0.85f);
    for (float lx : lampXs) {
        const float glare = std::exp(-std::pow((x - lx) / (50 + 60 * depth), 2.0f)) * (1.0f - depth) * 0.35f;
        c = add(c, Rgb{glare, glare * 0.9f, glare * 0.75f});
    }
    return scale(c, 0.78f + 0.22f * depth);
}

// The far and near sidelines, measured as depth into the floor.
constexpr float sideFar = 0.08f, sideNear = 0.86f, courtMiddle = (sideFar + sideNear) / 2;
// The key under the basket at the right edge: its depth span and its length from the baseline.
constexpr float laneFar = 0.33f, laneNear = 0.61f, laneLength = 230.0f;

// How much wider a floor pixel looks near the viewer than at the far sideline.
float spreadAt(float v) { return 0.55f + 0.45f * v; }

// Court lines drawn in floor coordinates: x across the picture, v into the depth.
float courtLines(float x, float y) {
    const float v = floorDepth(y), spread = spreadAt(v);
    const float lineWidth = 0.004f + 0.006f * v;
    float paint = 0;
    auto on = [&](float distance, float w) { paint = std::max(paint, 1.0f - smoothStep(w * 0.6f, w * 1.2f, distance)); };
    on(std::fabs(v - sideFar), lineWidth);
    on(std::fabs(v - sideNear), lineWidth);
    if (v < sideFar || v > sideNear) return paint;
    on(std::fabs((x - 512) / spread) / 400.0f, 0.004f);
    on(std::fabs(std::hypot((x - 512) / spread / 150.0f, (v - courtMiddle) / 0.16f) - 1.0f) * 0.15f, 0.005f);
    for (float basket : {-20.0f, 1044.0f}) {
        const float arc = std::hypot((x - basket) / spread / 380.0f, (v - courtMiddle) / 0.34f);
        on(std::fabs(arc - 1.0f) * 0.2f, 0.005f);
    }
    const float inset = (1024 - x) / spread;
    if (inset < laneLength) {
        on(std::fabs(v - laneFar), lineWidth);
        on(std::fabs(v - laneNear), lineWidth);
    }
    if (v > laneFar && v < laneNear) on(std::fabs(inset - laneLength) / 400.0f, 0.004f);
    const float freeThrow = std::hypot((inset - laneLength) / 85.0f, (v - courtMiddle) / ((laneNear - laneFar) / 2));
    if (inset > laneLength) on(std::fabs(freeThrow - 1.0f) * 0.14f, 0.005f);
    return paint;
}

Rgb lane(float x, float y, Rgb c) {
    const float v = floorDepth(y);
    if (v > laneFar && v < laneNear && (1024 - x) / spreadAt(v) < laneLength) return mix(c, rgb255(28, 58, 168), 0.62f);
    return c;
}

Rgb backdropPixel(float x, float y) {
    if (y < wallBottom) return banners(x, y, wall(x, y));
    if (y < padBottom) return pad(x, y);
    Rgb c = lane(x, y, floorWood(x, y));
    return mix(c, rgb255(244, 240, 232), courtLines(x, y) * 0.85f);
}

}  // namespace

Picture makeBackdrop() {
    Canvas canvas = makeCanvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            Rgb sum;
            for (float dy : {0.25f, 0.75f})
                for (float dx : {0.25f, 0.75f}) sum = add(sum, backdropPixel(x + dx, y + dy));
            canvas.colour[i] = scale(sum, 0.25f);
            canvas.alpha[i] = 1.0f;
        }
    return flatten(canvas);
}

}  // namespace assetgen
