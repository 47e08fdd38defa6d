// Ball strips: twelve turns of a lit, anti-aliased sphere and the mask of its disc.
#include "tools/assetgen/balls.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Draws each design as a row of sphere cells, one per turn, and puts the mask of the disc in a
// last cell. For each turn makeBallStrips calls renderBall, which rebuilds the sphere's normal at
// several samples in a pixel and passes it to shade. The texture is looked up at the turned point
// but the light falls on the unturned normal, so the pattern moves while the highlight stays
// still. Strip and canvas sizes both follow drawingScale, which must not change during a run.
constexpr int cell = 51;
constexpr int turns = 12;
// Samples across a pixel of the layout; a picture drawn at a scale has as many across each of its larger count of pixels.
constexpr int samplesPerLayoutPixel = 4;

const Vec3 keyLight = normalised({-0.45f, 0.55f, 0.70f});
const Vec3 fillLight = normalised({0.55f, -0.60f, 0.35f});
// Must stay below keyLight, because these constants are initialised from top to bottom.
const Vec3 halfway = normalised(keyLight + Vec3{0, 0, 1});

// Where the point of the view-facing sphere lies on the ball's own surface.
Vec3 surfacePoint(Vec3 n, Spin spin, float turn) {
    if (spin == Spin::ViewAxis) return rotateZ(n, turn);
    const float tilt = 0.41f;
    // Tilts, turns about y and tilts back; at turn 0 the two tilts cancel and the point is n
    // itself.
    return rotateZ(rotateY(rotateZ(n, tilt), -turn), -tilt);
}

Rgb shade(const BallDesign& design, Vec3 n, float turn) {
    const Surface s = design.texture(surfacePoint(n, design.spin, turn));
    const float diffuse = std::max(0.0f, dot(n, keyLight));
    const float fill = std::max(0.0f, dot(n, fillLight)) * 0.18f;
    const float limb = 0.72f + 0.28f * n.z;
    Rgb c = scale(s.albedo, (0.22f + 0.85f * diffuse + fill) * limb);
    const float highlight = s.specular * std::pow(std::max(0.0f, dot(n, halfway)), s.shininess);
    c = add(c, Rgb{highlight, highlight, highlight});
    if (design.rimGlow > 0) c = add(c, scale(design.rimColour, design.rimGlow * std::pow(1.0f - n.z, 3.0f)));
    return c;
}

}  // namespace

BallPlace placeBall(int size, int left, int top) {
    const float factor = static_cast<float>(platform::factorOf(drawingScale));
    const int x = toDevice(left), y = toDevice(top);
    return {toDevice(left + size) - x, toDevice(top + size) - y, (left + size / 2.0f) * factor - x,
            (top + size / 2.0f) * factor - y, (size / 2.0f - 0.1f) * factor};
}

Canvas renderBall(const BallDesign& design, const BallPlace& place, float turn) {
    Canvas canvas = makeDeviceCanvas(place.width, place.height);
    const float radius = place.radius;
    const int pixels = canvas.width;
    // As many samples across a pixel as make samplesPerLayoutPixel across a layout pixel, or more.
    const int q = canvas.scale.quarters;
    const int samplesPerAxis = (samplesPerLayoutPixel * 4 + q - 1) / q;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < pixels; ++x) {
            Rgb sum;
            int inside = 0;
            for (int sy = 0; sy < samplesPerAxis; ++sy)
                for (int sx = 0; sx < samplesPerAxis; ++sx) {
                    const float px = (x + (sx + 0.5f) / samplesPerAxis - place.centreX) / radius;
                    const float py = (place.centreY - y - (sy + 0.5f) / samplesPerAxis) / radius;
                    const float r2 = px * px + py * py;
                    if (r2 >= 1.0f) continue;
                    sum = add(sum, shade(design, {px, py, std::sqrt(1.0f - r2)}, turn));
                    ++inside;
                }
            const std::size_t i = static_cast<std::size_t>(y) * pixels + x;
            canvas.colour[i] = scale(sum, 1.0f / (samplesPerAxis * samplesPerAxis));
            canvas.alpha[i] = static_cast<float>(inside) / (samplesPerAxis * samplesPerAxis);
        }
    return canvas;
}

Canvas renderBall(const BallDesign& design, int size, float turn) { return renderBall(design, placeBall(size), turn); }

std::vector<NamedPicture> makeBallStrips() {
    // The cells start on the pixel edges of their layout edges, so at a fractional scale some are a pixel wider
    // than others; one mask serves them all, so every cell has the same disc, in the square of the narrowest.
    int narrowest = toDevice(cell);
    for (int k = 0; k <= turns; ++k) narrowest = std::min(narrowest, toDevice((k + 1) * cell) - toDevice(k * cell));
    const float factor = static_cast<float>(platform::factorOf(drawingScale));
    const float middle = narrowest / 2.0f;
    const BallPlace place{narrowest, narrowest, middle, middle, (middle / factor - 0.1f) * factor};
    std::vector<NamedPicture> strips;
    for (const BallDesign& design : ballDesigns()) {
        Picture strip = makePicture(toDevice(cell * (turns + 1)), toDevice(cell));
        Sprite sprite;
        for (int k = 0; k < turns; ++k) {
            sprite = cutOut(renderBall(design, place, 2 * pi * k / turns), Edge::TowardBlack);
            blit(strip, sprite.picture, toDevice(k * cell), 0);
        }
        blit(strip, sprite.mask, toDevice(turns * cell), 0);
        strips.push_back({design.name, strip});
    }
    return strips;
}

}  // namespace assetgen
