// Float drawing surface: compositing and the distance functions of the shapes.
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Renders pictures in premultiplied float colour, compositing shapes with the over rule and taking
// soft edges from signed distances. A canvas copies drawingScale when it is made, so the scale has
// to be set before the canvas is created; paint and the shaders then work from the canvas's own
// copy. Paint walks device pixels, converts each centre to layout units, asks the shape for a
// distance and hands the resulting coverage to blendPixel. The distance functions share one
// convention, negative inside and zero on the edge, which is what lets paint treat them alike.
platform::DeviceScale drawingScale = platform::unitScale;

Rgb rgb255(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// t is not clamped, so a value outside 0 to 1 extrapolates past a or b.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

float factorOf(const Canvas& canvas) { return static_cast<float>(platform::factorOf(canvas.scale)); }

int toDevice(int layout) { return platform::toDevice(layout, drawingScale); }

Canvas makeDeviceCanvas(int width, int height) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.scale = drawingScale;
    // Zero colour with zero alpha is transparent under premultiplication, so a fresh canvas adds
    // nothing when drawn over another.
    canvas.colour.assign(static_cast<std::size_t>(width) * height, Rgb{});
    canvas.alpha.assign(static_cast<std::size_t>(width) * height, 0.0f);
    return canvas;
}

Canvas makeCanvas(int width, int height) { return makeDeviceCanvas(toDevice(width), toDevice(height)); }

Canvas makeCanvas(int width, int height, Rgb background) {
    Canvas canvas = makeCanvas(width, height);
    std::fill(canvas.colour.begin(), canvas.colour.end(), background);
    std::fill(canvas.alpha.begin(), canvas.alpha.end(), 1.0f);
    return canvas;
}

// Takes a straight colour and premultiplies it here by the coverage. Pixels off the canvas are
// dropped, so callers may pass shapes that overhang its edges.
void blendPixel(Canvas& canvas, int x, int y, Rgb colour, float coverage) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || coverage <= 0.0f) return;
    coverage = std::min(coverage, 1.0f);
    const std::size_t i = static_cast<std::size_t>(y) * canvas.width + x;
    Rgb& c = canvas.colour[i];
    c = add(scale(colour, coverage), scale(c, 1.0f - coverage));
    canvas.alpha[i] = coverage + canvas.alpha[i] * (1.0f - coverage);
}

void paint(Canvas& canvas, const Distance& shape, const Shader& shader, float opacity, Box box) {
    const int q = canvas.scale.quarters;
    const float perPixel = factorOf(canvas);
    // The box is in layout pixels and is widened outward to whole device pixels. At 6 quarters, a
    // left edge of 5 becomes floor(30 / 4) = 7 and a right edge of 5 becomes ceil(30 / 4) = 8, so
    // no partly covered pixel is cut off.
    const int left = std::max(platform::floorDiv(box.left * q, 4), 0), top = std::max(platform::floorDiv(box.top * q, 4), 0);
    const int right = std::min(platform::ceilDiv(box.right * q, 4), canvas.width);
    const int bottom = std::min(platform::ceilDiv(box.bottom * q, 4), canvas.height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const float px = (x + 0.5f) / perPixel, py = (y + 0.5f) / perPixel;
            // The distance is turned into device pixels, so the soft edge stays one pixel wide at
            // every scale. A centre exactly on the edge gets 0.5; one 0.1 layout pixels inside at
            // scale 2 gets 0.5 + 0.2 = 0.7.
            const float coverage = std::clamp(0.5f - shape(px, py) * perPixel, 0.0f, 1.0f);
            if (coverage > 0.0f) blendPixel(canvas, x, y, shader(px, py), coverage * opacity);
        }
}

void paint(Canvas& canvas, const Distance& shape, Rgb colour, float opacity, Box box) {
    paint(canvas, shape, [colour](float, float) { return colour; }, opacity, box);
}

void paintCoverage(Canvas& canvas, const std::vector<float>& coverage, int width, int height, int left, int top,
                   const Shader& shader) {
    const float perPixel = factorOf(canvas);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float c = coverage[static_cast<std::size_t>(y) * width + x];
            if (c > 0.0f) blendPixel(canvas, left + x, top + y, shader((left + x + 0.5f) / perPixel, (top + y + 0.5f) / perPixel), c);
        }
}

// Copies pixel for pixel without resampling, so both canvases should have been made at the same
// scale; only the position is converted.
void drawCanvas(Canvas& target, const Canvas& source, int left, int top) {
    left = platform::toDevice(left, target.scale);
    top = platform::toDevice(top, target.scale);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const std::size_t s = static_cast<std::size_t>(y) * source.width + x;
            const std::size_t t = static_cast<std::size_t>(ty) * target.width + tx;
            const float a = source.alpha[s];
            // The source colour already carries its alpha, so it is added as it is; multiplying
            // again would darken soft edges.
            target.colour[t] = add(source.colour[s], scale(target.colour[t], 1.0f - a));
            target.alpha[t] = a + target.alpha[t] * (1.0f - a);
        }
}

float circleDistance(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// Approximation good to a fraction of a pixel for the gentle ellipses drawn here.
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k = std::sqrt(dx * dx + dy * dy);
    // At the centre the gradient is zero and the division below would be 0 / 0.
    if (k == 0.0f) return -std::min(rx, ry);
    const float gx = dx / rx, gy = dy / ry;
    // Divides the implicit value k - 1 by the length of its gradient. With radii 10 and 5, a point
    // 12 to the right of the centre gives k = 1.2 and 0.2 * 1.2 / 0.12 = 2.
    return (k - 1.0f) * k / std::sqrt(gx * gx + gy * gy);
}

float boxDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The box is shrunk by the radius and the final subtraction grows it back, which rounds the
    // corners.
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // Clamping t to the segment gives round ends, and a segment of zero length becomes a circle.
    const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

float polygonDistance(float x, float y, const std::vector<float>& xy) {
    const std::size_t n = xy.size() / 2;
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        best = std::min(best, segmentDistance(x, y, xi, yi, xj, yj, 0.0f));
        // Even-odd crossing test. An edge counts only when its ends lie on different sides of y,
        // which skips horizontal edges and so keeps the divisor from being zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace assetgen
