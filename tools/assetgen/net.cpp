// The basket: NET with its scoreboard, board and rim, and the eight swinging nets of NET1, with their masks.
#include <array>
#include <cmath>

#include "tools/assetgen/net_mesh.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

constexpr int netWidth = 162, netHeight = 372;
constexpr int swishWidth = 95, swishHeight = 79, swishPictures = 8;
// Where the game lays the swinging net over the window.
constexpr int swishLeft = 40, swishTop = 238;

// The ball falls through the net 7 pixels a frame; each pose follows it, then the net whips back and settles.
const std::array<NetPose, swishPictures> swingPoses = {{
    {1.00f, 0, 0, 0, 0},
    {1.05f, 36, 3.0f, 0.5f, 0},
    {1.11f, 44, 4.0f, 1.5f, 0},
    {1.17f, 51, 4.0f, 2.5f, 0},
    {1.22f, 58, 4.0f, 3.5f, 0},
    {1.20f, 66, 3.0f, 6.0f, 0.08f},
    {0.90f, 0, 0, -5.5f, 0.30f},
    {1.04f, 0, 0, 3.0f, 0.10f},
}};

const Rgb lampColour = rgb255(255, 84, 40);

void drawBezel(Canvas& canvas) {
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 0, 0, 162, 75, 5); },
          [](float, float y) { return mix(rgb255(150, 156, 166), rgb255(60, 64, 72), y / 75.0f); });
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 2, 1.5f, 160, 73, 4); },
          [](float, float y) { return mix(rgb255(92, 96, 106), rgb255(40, 42, 48), y / 75.0f); });
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 4, 2, 158, 71, 2); }, rgb255(0, 0, 0));
}

void drawScoreboardMarks(Canvas& canvas) {
    for (float y : {27.5f, 35.5f})
        paint(canvas, [y](float px, float py) { return circleDistance(px, py, 80.0f, y, 1.6f); }, lampColour);
    const TextMask one = renderText("Liberation Sans:bold", 9, "P1");
    const TextMask two = renderText("Liberation Sans:bold", 9, "P2");
    drawText(canvas, one, 26 - one.width / 2, 22, rgb255(210, 190, 70));
    drawText(canvas, two, 136 - two.width / 2, 22, rgb255(210, 190, 70));
}

// The board seen edge-on, hung from the scoreboard and held from the wall at the right edge of the screen.
void drawBoard(Canvas& canvas) {
    for (float x : {147.0f, 154.0f})
        paint(canvas, [x](float px, float py) { return boxDistance(px, py, x, 70, x + 3, 84, 0.5f); }, rgb255(70, 74, 82));
    for (float y : {120.0f, 200.0f})
        paint(canvas, [y](float px, float py) { return boxDistance(px, py, 150, y, 162, y + 6, 1); },
              [](float, float py) { return mix(rgb255(120, 126, 136), rgb255(50, 54, 60), std::fmod(py, 6.0f) / 6.0f); });
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 143.5f, 80, 152.5f, 264, 1.5f); },
          [](float x, float) { return mix(rgb255(236, 242, 248), rgb255(150, 172, 190), (x - 143.5f) / 9.0f); });
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 143.5f, 80, 145.5f, 264, 0.8f); }, rgb255(210, 40, 32));
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 142.5f, 252, 153.5f, 268, 2.5f); },
          [](float x, float) { return mix(rgb255(40, 70, 160), rgb255(20, 36, 90), (x - 142.5f) / 11.0f); });
}

// The plate and brace that carry the rim, kept right of the swinging net's rectangle.
void drawRimMount(Canvas& canvas) {
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 125, 230.5f, 145, 236, 1); },
          [](float, float y) { return mix(rgb255(230, 96, 30), rgb255(150, 50, 14), (y - 230.5f) / 5.5f); });
    paint(canvas, [](float x, float y) { return segmentDistance(x, y, 137, 235, 144, 249, 1.3f); }, rgb255(150, 52, 16));
}

// Picture k of the swing, as wide as its cell of the strip; drawn on the pixels the net window lays it on, so that
// it joins the basket's picture without a seam.
Sprite swishSprite(const NetPose& pose, int k) {
    Canvas canvas = makeDeviceCanvas(toDevice(swishWidth * (k + 1)) - toDevice(swishWidth * k), toDevice(swishHeight));
    const float factor = factorOf(canvas);
    drawRimAndNet(canvas, -(toDevice(swishLeft) / factor), -(toDevice(swishTop) / factor), pose);
    return cutOut(canvas, Edge::Solid);
}

}  // namespace

std::vector<NamedPicture> makeNetPictures() {
    Picture swish = makePicture(toDevice(swishWidth * swishPictures), toDevice(swishHeight));
    Picture swishMask = swish;
    std::array<Sprite, swishPictures> poses;
    for (int k = 0; k < swishPictures; ++k) {
        poses[k] = swishSprite(swingPoses[k], k);
        blit(swish, poses[k].picture, toDevice(swishWidth * k), 0);
        blit(swishMask, poses[k].mask, toDevice(swishWidth * k), 0);
    }

    Canvas canvas = makeCanvas(netWidth, netHeight);
    drawBezel(canvas);
    drawScoreboardMarks(canvas);
    drawBoard(canvas);
    drawRimMount(canvas);
    drawRimAndNet(canvas, 0, 0, swingPoses[0]);
    Sprite net = cutOut(canvas, Edge::Solid);
    // After a basket the game leaves picture 0 in the window, so the resting net must be exactly it.
    blit(net.picture, poses[0].picture, toDevice(swishLeft), toDevice(swishTop));
    blit(net.mask, poses[0].mask, toDevice(swishLeft), toDevice(swishTop));

    return {{"NET", net.picture}, {"NETMASK", net.mask}, {"NET1", swish}, {"NET1MASK", swishMask}};
}

}  // namespace assetgen
