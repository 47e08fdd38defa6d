// The menus' small pictures: item buttons, push-button faces, slider track and knob, key, lamps and arrows.
#include <cmath>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/pictures.h"

namespace assetgen {

namespace {

// The cream of the menu panels: the pictures copied straight onto a panel stand on it.
const Rgb panel = rgb255(255, 255, 246);

// Pressing shows in four ways: the metal ring's gradient is reversed, and the ball is turned,
// darkened and moved one pixel down and right. The canvas is returned unflattened; the caller
// flattens it.
Canvas itemButton(bool pressed) {
    Canvas canvas = makeCanvas(35, 35, panel);
    // This disc shares its top edge, y 1.5, with the ring painted over it but reaches a pixel
    // lower, so it shows as a soft shadow below.
    paint(canvas, [](float x, float y) { return circleDistance(x, y, 17.5f, 18.0f, 16.5f); }, rgb255(200, 190, 176));
    paint(canvas, [](float x, float y) { return circleDistance(x, y, 17.5f, 17.5f, 16.0f); },
          [pressed](float x, float y) {
              // The shading runs along the diagonal, from x + y = 6 at the top left to 52. The
              // ring's lower right goes past 52, hence the clamp.
              const float t = std::fmin(std::fmax((x + y - 6) / 46.0f, 0.0f), 1.0f);
              return pressed ? mix(rgb255(70, 60, 56), rgb255(190, 184, 176), t) : mix(rgb255(236, 232, 226), rgb255(96, 84, 80), t);
          });
    paint(canvas, [](float x, float y) { return circleDistance(x, y, 17.5f, 17.5f, 13.0f); }, rgb255(60, 30, 20));
    const int shift = pressed ? 1 : 0;
    Canvas ball = renderBall(basketball(), 25, pressed ? 0.5f : 0.0f);
    // The ball is darkened on its own canvas, before it is drawn, so the button around it keeps
    // its colours.
    if (pressed)
        for (Rgb& c : ball.colour) c = scale(c, 0.72f);
    // A ball of 25 placed at 5 is centred on 17.5, the middle of the button.
    drawCanvas(canvas, ball, 5 + shift, 5 + shift);
    return canvas;
}

// A push-button face of 85 x 30 at x `left`, over a backdrop of `ground`.
void pushFace(Canvas& canvas, int left, Rgb ground, Rgb light, Rgb face, Rgb deep, bool pressed) {
    const float x0 = static_cast<float>(left);
    paint(canvas, [x0](float x, float y) { return boxDistance(x, y, x0, 0, x0 + 85, 30, 7); }, ground);
    // The boxes are inset by 0.5, 1.5 and 3.5 pixels, each covering the middle of the one before.
    // What stays visible is a dark outline of one pixel and a bevel of two.
    paint(canvas, [x0](float x, float y) { return boxDistance(x, y, x0 + 0.5f, 0.5f, x0 + 84.5f, 29.5f, 7); },
          rgb255(40, 20, 20));
    // Pressed swaps the ends of the gradient, so the colour passed as `deep` lies at the top. Keep
    // this in mind when choosing the pressed colours.
    paint(canvas, [x0](float x, float y) { return boxDistance(x, y, x0 + 1.5f, 1.5f, x0 + 83.5f, 28.5f, 6); },
          [=](float, float y) { return pressed ? mix(deep, light, y / 30.0f) : mix(light, deep, y / 30.0f); });
    paint(canvas, [x0](float x, float y) { return boxDistance(x, y, x0 + 3.5f, 3.5f, x0 + 81.5f, 26.5f, 4.5f); },
          [=](float, float y) { return pressed ? mix(scale(face, 0.9f), face, y / 30.0f) : mix(face, scale(face, 0.7f), y / 30.0f); });
    // The gloss strip belongs to the raised face only.
    if (!pressed)
        paint(canvas, [x0](float x, float y) { return boxDistance(x, y, x0 + 8, 5, x0 + 77, 12, 3.5f); },
              rgb255(255, 255, 255), 0.16f);
}

// The strip holds two faces of 85 side by side, the raised one at 0 and the pressed one at 85.
// Each has its own three colours, while the ground is shared and shows at the rounded corners.
Picture pushButtons(Rgb ground, Rgb light, Rgb face, Rgb deep, Rgb pressedLight, Rgb pressedFace, Rgb pressedDeep) {
    Canvas canvas = makeCanvas(170, 30, ground);
    pushFace(canvas, 0, ground, light, face, deep, false);
    pushFace(canvas, 85, ground, pressedLight, pressedFace, pressedDeep, true);
    return flatten(canvas);
}

Picture sliderTrack() {
    Canvas canvas = makeCanvas(120, 22, panel);
    // Eleven ticks stand 9.8 pixels apart, from x 11 to 109. Those at 0, 5 and 10 are longer, at x
    // 11, 60 and 109, and mark the ends and the middle. All finish at y 20.5, so the extra length
    // goes upward.
    for (int k = 0; k <= 10; ++k) {
        const float x = 11.0f + 9.8f * k;
        const float length = k % 5 == 0 ? 4.0f : 2.0f;
        paint(canvas, [=](float px, float py) { return segmentDistance(px, py, x, 20.5f - length, x, 20.5f, 0.5f); },
              rgb255(150, 120, 110));
    }
    // The white box has the groove's shape one pixel lower. Painted first, it survives only as a
    // light lower edge.
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 4, 8, 116, 15, 3.5f); }, rgb255(255, 255, 255));
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 4, 7, 116, 14, 3.5f); },
          [](float, float y) { return mix(rgb255(60, 30, 26), rgb255(150, 70, 50), (y - 7) / 7.0f); });
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 6, 9.5f, 114, 11.5f, 1); }, rgb255(236, 96, 30));
    return flatten(canvas);
}

Picture keyCap() {
    Canvas canvas = makeCanvas(20, 18, panel);
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 0.5f, 0.5f, 19.5f, 17.5f, 3); }, rgb255(90, 90, 96));
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 1.5f, 1.5f, 18.5f, 16.5f, 2.5f); },
          [](float, float y) { return mix(rgb255(200, 200, 206), rgb255(150, 150, 158), y / 17.0f); });
    // The top of the key stops at y 13 while its body goes on to 16.5, which leaves more of the
    // body showing below than above and gives the key its height.
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 3, 2, 17, 13, 2); },
          [](float, float y) { return mix(rgb255(252, 252, 252), rgb255(226, 226, 232), y / 13.0f); });
    return flatten(canvas);
}

// The glass has a radius of 5 inside a dark rim of 6.2. Its gradient starts up and left of the
// centre, near the small white reflection, which is kept on the unlit lamp but much fainter.
void lamp(Canvas& canvas, float cx, bool lit) {
    paint(canvas, [cx](float x, float y) { return circleDistance(x, y, cx, 6.5f, 6.2f); }, rgb255(70, 70, 70));
    paint(canvas, [cx](float x, float y) { return circleDistance(x, y, cx, 6.5f, 5.0f); }, [cx, lit](float x, float y) {
        const float d = std::hypot(x - cx + 1.5f, y - 5.0f) / 6.5f;
        return lit ? mix(rgb255(200, 255, 170), rgb255(20, 150, 20), d) : mix(rgb255(110, 120, 110), rgb255(40, 48, 40), d);
    });
    paint(canvas, [cx](float x, float y) { return circleDistance(x, y, cx - 1.8f, 4.6f, 1.3f); }, rgb255(255, 255, 255),
          lit ? 0.9f : 0.35f);
}

// The lit lamp comes first. The centres are 13 pixels apart and the rims 6.2 in radius, so the two
// do not touch.
Picture smallLights() {
    Canvas canvas = makeCanvas(27, 13, panel);
    lamp(canvas, 6.5f, true);
    lamp(canvas, 19.5f, false);
    return flatten(canvas);
}

void arrowButton(Canvas& canvas, float left, bool pointsRight) {
    paint(canvas, [left](float x, float y) { return boxDistance(x, y, left + 1, 1, left + 49, 26, 8); }, rgb255(60, 14, 14));
    paint(canvas, [left](float x, float y) { return boxDistance(x, y, left + 2, 2, left + 48, 25, 7); },
          [](float, float y) { return mix(rgb255(220, 60, 48), rgb255(120, 16, 18), y / 26.0f); });
    // `dir` mirrors the triangle about the middle of the 50-pixel cell. With left 0 and the arrow
    // pointing left, the tip is at x 16 and the base at x 31.
    const float cx = left + 25, dir = pointsRight ? 1.0f : -1.0f;
    const std::vector<float> tip = {cx + 9 * dir, 13.5f, cx - 6 * dir, 5.5f, cx - 6 * dir, 21.5f};
    // Taking 0.6 off the distance grows the triangle by that much, which leaves a dark edge round
    // the yellow one painted next.
    paint(canvas, [&tip](float x, float y) { return polygonDistance(x, y, tip) - 0.6f; }, rgb255(90, 20, 10));
    paint(canvas, [&tip](float x, float y) { return polygonDistance(x, y, tip); }, rgb255(234, 244, 38));
}

Picture arrows() {
    Canvas canvas = makeCanvas(100, 27, panel);
    arrowButton(canvas, 0, false);
    arrowButton(canvas, 50, true);
    return flatten(canvas);
}

}  // namespace

std::vector<NamedPicture> makeMenuPictures() {
    // One cut-out supplies both SMBALL and SMBALLM, so picture and mask share the same edge.
    // Change them together.
    const Sprite knob = cutOut(renderBall(basketball(), 20, 0.0f), Edge::TowardBlack);
    return {
        {"BUTTON1", flatten(itemButton(false))},
        {"BUTTON2", flatten(itemButton(true))},
        {"BUTTONRT", pushButtons(panel, rgb255(230, 120, 100), rgb255(170, 28, 28), rgb255(90, 10, 12),
                                 rgb255(150, 150, 150), rgb255(214, 210, 204), rgb255(250, 250, 246))},
        {"BUTTONR2", pushButtons(rgb255(0, 0, 0), rgb255(110, 140, 230), rgb255(30, 50, 150), rgb255(10, 16, 60),
                                 rgb255(120, 120, 130), rgb255(200, 204, 216), rgb255(240, 240, 248))},
        {"ARROW", arrows()},
        {"SLIDER", sliderTrack()},
        {"SMBALL", knob.picture},
        {"SMBALLM", knob.mask},
        {"KEY", keyCap()},
        {"SMLIGHT", smallLights()},
    };
}

}  // namespace assetgen
