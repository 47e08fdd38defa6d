// The two cursors and the two icons, drawn as shapes and encoded in their Windows formats.
#include "tools/assetgen/pointers.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

const Rgb black = rgb255(0, 0, 0);
const Rgb white = rgb255(255, 255, 255);

PointerImage toPointerImage(const Canvas& canvas) {
    PointerImage image{makePicture(canvas.width, canvas.height), {}};
    for (std::size_t i = 0; i < canvas.colour.size(); ++i) {
        const float a = canvas.alpha[i];
        image.alpha.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)));
        if (a <= 0) continue;
        const Rgb c = scale(canvas.colour[i], 1.0f / a);
        const int x = static_cast<int>(i % canvas.width), y = static_cast<int>(i / canvas.width);
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        setPixel(image.picture, x, y, byte(c.r), byte(c.g), byte(c.b));
    }
    return image;
}

// A shape with a one-pixel black outline round a fill.
void outlined(Canvas& canvas, const Distance& shape, Rgb fill) {
    paint(canvas, [&](float x, float y) { return shape(x, y) - 1.0f; }, black);
    paint(canvas, shape, fill);
}

// The play cursor: an arrow with its tip on the hot spot and a small ball at its tail. The tip's outline covers
// the first pixel at every scale, up to a third of a layout pixel.
PointerImage playCursor() {
    Canvas canvas = makeCanvas(32, 32);
    const std::vector<float> arrow = {0.85f, 0.85f, 1.0f, 20.0f, 5.5f, 15.8f, 9.0f, 23.5f, 11.6f, 22.4f, 8.3f, 14.8f, 14.5f, 14.8f};
    outlined(canvas, [&](float x, float y) { return polygonDistance(x, y, arrow); }, white);
    outlined(canvas, [](float x, float y) { return circleDistance(x, y, 23.5f, 23.5f, 6.0f); }, white);
    paint(canvas, [](float x, float y) { return segmentDistance(x, y, 17.5f, 23.5f, 29.5f, 23.5f, 0.5f); }, black);
    paint(canvas, [](float x, float y) { return segmentDistance(x, y, 23.5f, 17.5f, 23.5f, 29.5f, 0.5f); }, black);
    return toPointerImage(canvas);
}

// The link cursor: a hand whose index fingertip is the hot spot (12, 1).
PointerImage handCursor() {
    Canvas canvas = makeCanvas(32, 32);
    const Rgb skin = rgb255(255, 255, 255), shade = rgb255(192, 192, 192);
    auto finger = [](float x, float y) { return segmentDistance(x, y, 12.5f, 3.8f, 12.5f, 16.0f, 2.3f); };
    auto palm = [](float x, float y) { return boxDistance(x, y, 9.5f, 13.0f, 24.0f, 27.0f, 3.0f); };
    auto knuckles = [](float x, float y) {
        return std::min({segmentDistance(x, y, 16.5f, 12.5f, 16.5f, 16.0f, 2.0f), segmentDistance(x, y, 20.0f, 13.5f, 20.0f, 16.0f, 2.0f),
                         segmentDistance(x, y, 22.5f, 15.0f, 22.5f, 17.0f, 1.6f)});
    };
    auto thumb = [](float x, float y) { return segmentDistance(x, y, 10.0f, 21.0f, 5.5f, 16.5f, 2.1f); };
    auto hand = [&](float x, float y) { return std::min({finger(x, y), palm(x, y), knuckles(x, y), thumb(x, y)}); };
    outlined(canvas, hand, skin);
    for (float x : {14.8f, 18.3f, 21.3f})
        paint(canvas, [x](float px, float py) { return segmentDistance(px, py, x, 14.5f, x, 18.0f, 0.45f); }, shade);
    outlined(canvas, [](float x, float y) { return boxDistance(x, y, 10.5f, 27.5f, 23.0f, 31.0f, 0.5f); }, shade);
    return toPointerImage(canvas);
}

PointerImage ballIcon(int size) { return toPointerImage(renderBall(basketball(), size, 0.4f)); }

PointerImage helpIcon(int size) {
    Canvas canvas = makeCanvas(size, size);
    const float c = size / 2.0f, r = size / 2.0f - 0.5f;
    paint(canvas, [=](float x, float y) { return circleDistance(x, y, c, c, r); }, rgb255(20, 40, 110));
    paint(canvas, [=](float x, float y) { return circleDistance(x, y, c, c, r - std::max(1.0f, size / 16.0f)); },
          [=](float x, float y) { return mix(rgb255(110, 170, 255), rgb255(30, 80, 200), std::hypot(x - c * 0.7f, y - c * 0.6f) / size); });
    const TextMask mark = renderText("Liberation Sans:bold", size * 0.78f, "?");
    drawText(canvas, mark, static_cast<int>(std::lround(c - mark.width / 2.0f)),
             static_cast<int>(std::lround(c - mark.height / 2.0f)), white);
    return toPointerImage(canvas);
}

// Three times the size, so that the pixels can be judged on the sheet.
Picture preview(const PointerImage& image) {
    constexpr int zoom = 3;
    Picture picture = makePicture(image.picture.width * zoom, image.picture.height * zoom);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y / zoom) * image.picture.width + x / zoom;
            const bool checker = (x / 12 + y / 12) % 2 != 0;
            const std::uint8_t* p = &image.picture.rgb[3 * i];
            const float a = image.alpha[i] / 255.0f, back = checker ? 170.0f : 120.0f;
            auto over = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * a + back * (1 - a))); };
            setPixel(picture, x, y, over(p[0]), over(p[1]), over(p[2]));
        }
    return picture;
}

}  // namespace

std::vector<PointerFile> makePointers() {
    const PointerImage play = playCursor(), hand = handCursor();
    const Palette monochrome = {0x000000, 0xffffff};
    const Palette greys = {0x000000, 0xffffff, 0xc0c0c0, 0x808080};
    const PointerImage ball = ballIcon(32), help32 = helpIcon(32), help16 = helpIcon(16);
    // The window's icon at the sizes a desktop asks for up to scale 3, and Explorer's largest; 32 first, for readers
    // of the first entry.
    std::vector<PointerImage> balls = {ball};
    for (int size : {16, 48, 64, 96, 256}) balls.push_back(ballIcon(size));
    return {
        {"cursors", "SWISHBOX.cur", encodeCursor(play, monochrome, 0, 0), {preview(play)}},
        {"cursors", "HARROW.cur", encodeCursor(hand, greys, 12, 1), {preview(hand)}},
        {"icons", "BALL.ico", encodeIcon(balls), {preview(ball)}},
        {"icons", "HELP.ico", encodeIcon({help32, help16}), {preview(help32), preview(help16)}},
    };
}

// The cursors drawn at drawingScale, as the resource names the game looks them up by, the hot spot on the pixel
// edge of its layout edge.
std::vector<PointerFile> makeScaledCursors() {
    auto fileName = [](const char* name) { return platform::scaledResourceName(name, drawingScale) + ".cur"; };
    const Palette monochrome = {0x000000, 0xffffff};
    const Palette greys = {0x000000, 0xffffff, 0xc0c0c0, 0x808080};
    return {
        {"cursors", fileName("SWISHBOX"), encodeCursor(playCursor(), monochrome, toDevice(0), toDevice(0)), {}},
        {"cursors", fileName("HARROW"), encodeCursor(handCursor(), greys, toDevice(12), toDevice(1)), {}},
    };
}

// Drawn at each size rather than scaled, so that the small ones stay sharp.
std::vector<DesktopIcon> makeDesktopIcons() {
    std::vector<DesktopIcon> icons;
    for (int size : {16, 32, 48, 64, 128, 256}) icons.push_back({size, ballIcon(size)});
    return icons;
}

}  // namespace assetgen
