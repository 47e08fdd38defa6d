// 8-bit pictures as they are written to disk, and their making from a canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;   // top row first, 3 bytes a pixel
};

struct Sprite {
    Picture picture;   // black exactly where the mask is black
    Picture mask;      // white where opaque
};

// How the picture's colour stands at the shape's soft edge.
enum class Edge {
    TowardBlack,   // fades to black, as over the black of a strip
    Solid,         // keeps its colour, for shapes shown over any backdrop
};

Picture makePicture(int width, int height);
// Flattens an opaque canvas; the window key colour is nudged away.
Picture flatten(const Canvas& canvas);
// Pixels covered at least `threshold` become opaque.
Sprite cutOut(const Canvas& canvas, Edge edge, float threshold = 0.5f);

void setPixel(Picture& picture, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void blit(Picture& target, const Picture& source, int left, int top);

struct NamedPicture {
    std::string name;
    Picture picture;
};

}  // namespace assetgen
