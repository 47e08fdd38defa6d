// The black high-score page's pictures: category ovals, the HIGH SCORES heading and the chasing lamps.
#include <cmath>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/lettering.h"
#include "tools/assetgen/pictures.h"

namespace assetgen {

namespace {

// Three pictures are painted on black canvases, flattened and handed back by makeHighScorePictures
// under their resource names. Each shape is a distance function given to paint, and shapes go down
// back to front, so a later call covers an earlier one. The ovals and lamps take a left edge,
// which lets one routine fill every cell of its strip. The heading instead goes through the
// lettering routines before its rule and end dots are added.
const Rgb black = rgb255(0, 0, 0);

// The rim ellipse is 2.5 pixels larger each way than the face painted over it, which leaves a rim
// of that width. The faint white ellipse comes last, as a gloss on the upper half.
void oval(Canvas& canvas, float left, bool chosen) {
    const float cx = left + 50, cy = 35;
    paint(canvas, [=](float x, float y) { return ellipseDistance(x, y, cx, cy, 48, 33); },
          chosen ? rgb255(255, 170, 60) : rgb255(110, 116, 130));
    // The face spans y 4.5 to 65.5, so (y - 4) / 62 stays between 0 and 1 without a clamp.
    paint(canvas, [=](float x, float y) { return ellipseDistance(x, y, cx, cy, 45.5f, 30.5f); },
          [=](float, float y) { return chosen ? mix(rgb255(170, 30, 20), rgb255(60, 6, 6), (y - 4) / 62) : mix(rgb255(54, 58, 72), rgb255(16, 18, 24), (y - 4) / 62); });
    paint(canvas, [=](float x, float y) { return ellipseDistance(x, y, cx, cy - 14, 32, 11); }, rgb255(255, 255, 255),
          chosen ? 0.14f : 0.08f);
}

Picture categoryButtons() {
    Canvas canvas = makeCanvas(200, 70, black);
    oval(canvas, 0, false);
    oval(canvas, 100, true);
    return flatten(canvas);
}

Picture heading() {
    Canvas canvas = makeCanvas(330, 87, black);
    LetteringStyle style;
    style.face = "Liberation Serif:bold";
    style.top = rgb255(255, 240, 150);
    style.bottom = rgb255(214, 140, 20);
    style.outline = rgb255(150, 24, 24);
    style.outlineWidth = 2.0f;
    style.shadow = rgb255(70, 10, 10);
    style.shadowOffset = 3;
    style.tracking = 2.0f;
    const TextMask word = fitText(style, "HIGH SCORES", 52, 300);
    // The canvas is 330 wide, so half the word's width is taken from 165 to centre it.
    drawLettering(canvas, style, word, 165 - word.width / 2, 8);
    // The distance from the middle over 135 is 0 at x 165 and 1 at the ends, 30 and 300: red in
    // the centre, gold outside.
    paint(canvas, [](float x, float y) { return segmentDistance(x, y, 30, 76, 300, 76, 1.2f); },
          [](float x, float) { return mix(rgb255(240, 40, 30), rgb255(255, 200, 60), std::fabs(x - 165) / 135); });
    for (float x : {20.0f, 310.0f})
        paint(canvas, [x](float px, float py) { return circleDistance(px, py, x, 76, 3); }, rgb255(255, 220, 90));
    return flatten(canvas);
}

// One lamp: a ring of bulbs round a small ball, `phase` bulbs on in every four, chasing one way or the other.
void lampPicture(Canvas& canvas, float left, int phase, bool clockwise) {
    const float cx = left + 40, cy = 37;
    paint(canvas, [=](float x, float y) { return circleDistance(x, y, cx, cy, 34); }, rgb255(90, 94, 104));
    paint(canvas, [=](float x, float y) { return circleDistance(x, y, cx, cy, 32); },
          [=](float, float y) { return mix(rgb255(46, 48, 58), rgb255(14, 14, 18), (y - 5) / 64); });
    for (int i = 0; i < 8; ++i) {
        // Taking off a quarter turn puts bulb 0 at the top; y grows downward, so rising i runs
        // clockwise.
        const float angle = 2 * pi * i / 8 - pi / 2;
        const float bx = cx + 23 * std::cos(angle), by = cy + 23 * std::sin(angle);
        // For phases 0 to 3, two opposite bulbs of the eight are lit. At phase 1 these are bulbs 1
        // and 5 clockwise, or 3 and 7 the other way. The added 4 keeps the remainder from going
        // negative.
        const bool lit = ((clockwise ? i : 8 - i) + 4 - phase) % 4 == 0;
        // The glow goes down before its bulb, so that it tints only the surroundings.
        if (lit) paint(canvas, [=](float x, float y) { return circleDistance(x, y, bx, by, 8); }, rgb255(255, 190, 60), 0.25f);
        paint(canvas, [=](float x, float y) { return circleDistance(x, y, bx, by, 4.5f); }, [=](float x, float y) {
            const float d = std::hypot(x - bx + 1, y - by + 1) / 5.5f;
            return lit ? mix(rgb255(255, 255, 220), rgb255(255, 170, 30), d) : mix(rgb255(120, 90, 50), rgb255(50, 36, 20), d);
        });
    }
    // The ball turns pi / 8 a phase, with the sign following the chase; 12 is half its size of 24
    // and centres it.
    drawCanvas(canvas, renderBall(basketball(), 24, phase * pi / 8 * (clockwise ? 1 : -1)), static_cast<int>(cx) - 12,
               static_cast<int>(cy) - 12);
}

Picture lights() {
    Canvas canvas = makeCanvas(640, 74, black);
    // Eight cells of 80 fill the 640 pixels: phases 0 to 3 clockwise, then the same phases the
    // other way. Cell 5 starts at x 400 with phase 1.
    for (int k = 0; k < 8; ++k) lampPicture(canvas, 80.0f * k, k % 4, k < 4);
    return flatten(canvas);
}

}  // namespace

std::vector<NamedPicture> makeHighScorePictures() {
    return {{"BUTTONOV", categoryButtons()}, {"HS", heading()}, {"LIGHTS", lights()}};
}

}  // namespace assetgen
