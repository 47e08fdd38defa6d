// Float drawing surface of the generator: premultiplied colour and coverage, painted with distance functions.
#pragma once

#include <functional>
#include <vector>

namespace assetgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb rgb255(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, float t);
Rgb scale(Rgb c, float k);
Rgb add(Rgb a, Rgb b);

// Pixels of a picture to each pixel of its layout: 1 for the game's own pictures, 2 or 3 while their copies for
// HiDPI screens are drawn. Shapes, shaders and positions are given in layout pixels whatever the scale.
extern int drawingScale;

struct Canvas {
    int width = 0;    // in pixels of the picture: the layout's size times `scale`
    int height = 0;
    int scale = 1;
    std::vector<Rgb> colour;    // premultiplied by alpha
    std::vector<float> alpha;
};

// Sizes in layout pixels; the canvas has drawingScale pixels to each.
Canvas makeCanvas(int width, int height);
Canvas makeCanvas(int width, int height, Rgb background);

// Signed distance in pixels: negative inside the shape.
using Distance = std::function<float(float x, float y)>;
using Shader = std::function<Rgb(float x, float y)>;

// Pixels a paint call visits; the default is the whole canvas.
struct Box {
    int left = 0, top = 0, right = 1 << 20, bottom = 1 << 20;
};

// Composites the shape over the canvas; coverage comes from the distance, so edges are anti-aliased.
void paint(Canvas& canvas, const Distance& shape, const Shader& shader, float opacity = 1.0f, Box box = {});
void paint(Canvas& canvas, const Distance& shape, Rgb colour, float opacity = 1.0f, Box box = {});
// The same for an explicit coverage per pixel (text, dilated outlines): `width` x `height` layout pixels at
// (left, top), the coverage with the canvas's scale of pixels to each.
void paintCoverage(Canvas& canvas, const std::vector<float>& coverage, int width, int height, int left, int top,
                   const Shader& shader);

void blendPixel(Canvas& canvas, int x, int y, Rgb colour, float coverage);   // (x, y) a pixel of the canvas
void drawCanvas(Canvas& target, const Canvas& source, int left, int top);

// Distance functions.
float circleDistance(float x, float y, float cx, float cy, float radius);
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float boxDistance(float x, float y, float left, float top, float right, float bottom, float radius);
float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float polygonDistance(float x, float y, const std::vector<float>& xy);

}  // namespace assetgen
