// Float drawing surface of the generator: premultiplied colour and coverage, painted with distance functions.
#pragma once

#include <functional>
#include <vector>

#include "platform/common/device_scale.h"

namespace assetgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb rgb255(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, float t);
Rgb scale(Rgb c, float k);
Rgb add(Rgb a, Rgb b);

// Screen pixels of a picture to each pixel of its layout: 1 for the game's own pictures, an offered device scale
// while their copies for HiDPI screens are drawn. Shapes, shaders and positions are given in layout pixels whatever
// the scale; a layout edge falls on the screen edge the game's own rounding gives it.
extern platform::DeviceScale drawingScale;

struct Canvas {
    int width = 0;    // in pixels of the picture: toDevice of the layout's size
    int height = 0;
    platform::DeviceScale scale;
    std::vector<Rgb> colour;    // premultiplied by alpha
    std::vector<float> alpha;
};

float factorOf(const Canvas& canvas);   // pixels of the canvas to a layout pixel
// A layout edge's pixel edge at drawingScale.
int toDevice(int layout);

// Sizes in layout pixels; the canvas has drawingScale pixels to each.
Canvas makeCanvas(int width, int height);
Canvas makeCanvas(int width, int height, Rgb background);
// A canvas of a size in its own pixels, at drawingScale.
Canvas makeDeviceCanvas(int width, int height);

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
// The same for an explicit coverage per pixel (text, dilated outlines): `width` x `height` pixels of the canvas
// with their top-left at pixel (left, top).
void paintCoverage(Canvas& canvas, const std::vector<float>& coverage, int width, int height, int left, int top,
                   const Shader& shader);

void blendPixel(Canvas& canvas, int x, int y, Rgb colour, float coverage);   // (x, y) a pixel of the canvas
// Composites `source` with its top-left on the pixel edge of layout point (left, top).
void drawCanvas(Canvas& target, const Canvas& source, int left, int top);

// Distance functions.
float circleDistance(float x, float y, float cx, float cy, float radius);
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float boxDistance(float x, float y, float left, float top, float right, float bottom, float radius);
float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float polygonDistance(float x, float y, const std::vector<float>& xy);

}  // namespace assetgen
