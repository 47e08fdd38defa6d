// Turning float canvases into the 8-bit pictures and masks that are written out.
#include "tools/assetgen/picture.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// RGB(255, 0, 255) is the see-through key of the windows and must never appear in a picture.
void avoidKeyColour(std::uint8_t* p) {
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[0] = 254;
}

void store(Picture& picture, std::size_t i, Rgb c) {
    std::uint8_t* p = &picture.rgb[3 * i];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    avoidKeyColour(p);
}

// An opaque pixel must not read as black, or the mask and the picture would disagree.
void keepVisible(std::uint8_t* p) {
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[0] = p[1] = p[2] = 1;
}

}  // namespace

Picture makePicture(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    return picture;
}

Picture flatten(const Canvas& canvas) {
    Picture picture = makePicture(canvas.width, canvas.height);
    for (std::size_t i = 0; i < canvas.colour.size(); ++i) store(picture, i, canvas.colour[i]);
    return picture;
}

Sprite cutOut(const Canvas& canvas, Edge edge, float threshold) {
    Sprite sprite{makePicture(canvas.width, canvas.height), makePicture(canvas.width, canvas.height)};
    for (std::size_t i = 0; i < canvas.colour.size(); ++i) {
        const float a = canvas.alpha[i];
        if (a < threshold) continue;
        const Rgb c = edge == Edge::Solid ? scale(canvas.colour[i], 1.0f / a) : canvas.colour[i];
        store(sprite.picture, i, c);
        keepVisible(&sprite.picture.rgb[3 * i]);
        std::fill_n(&sprite.mask.rgb[3 * i], 3, std::uint8_t{255});
    }
    return sprite;
}

void setPixel(Picture& picture, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

void blit(Picture& target, const Picture& source, int left, int top) {
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* p = &source.rgb[3 * (static_cast<std::size_t>(y) * source.width + x)];
            setPixel(target, left + x, top + y, p[0], p[1], p[2]);
        }
}

}  // namespace assetgen
