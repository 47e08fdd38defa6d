// TITLE and TITLMASK: the logo plate, and a basketball with a PLAY ribbon as the button that starts the game.
#include <cmath>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/lettering.h"
#include "tools/assetgen/pictures.h"

namespace assetgen {

namespace {

// Paints the title on one canvas in fixed layout coordinates, then cuts it out into a picture and
// its mask. The steps share only the canvas and each paints over the last, so the call order is
// the stacking: the ball and ribbon come after the plate because they overlap its left edge. The
// benchmark recognises the title by a window 546 wide and clicks at (150, 110) in it, so it
// depends on this size and on the button's place.
constexpr int width = 546, height = 181;
// The game starts play on a click inside x 58-238, y 53-176: the ball and its ribbon stand there.
constexpr int ballSize = 120, ballCentreX = 148, ballCentreY = 114;

void drawPlate(Canvas& canvas) {
    const int rings[5][3] = {{120, 24, 24}, {160, 24, 24}, {200, 24, 24}, {240, 24, 24}, {24, 24, 24}};
    // Each box lies one pixel inside the last with a corner radius one smaller, leaving a
    // one-pixel ring of the previous colour. The face below continues the series at i = 5: left
    // 190 + 5 = 195, radius 18 - 5 = 13.
    for (int i = 0; i < 5; ++i)
        paint(canvas, [i](float x, float y) { return boxDistance(x, y, 190.0f + i, 24.0f + i, 542.0f - i, 172.0f - i, 18.0f - i); },
              rgb255(rings[i][0], rings[i][1], rings[i][2]));
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 195, 29, 537, 167, 13); },
          [](float, float y) { return mix(rgb255(255, 255, 246), rgb255(246, 236, 214), (y - 29) / 138.0f); });
}

void drawSpeedLines(Canvas& canvas) {
    const float lines[3][3] = {{96, 20, 1.8f}, {114, 6, 2.4f}, {132, 24, 1.8f}};
    // An entry begins with its row and left end; the right end, x 84, stops four pixels short of
    // the ball's box at 148 - 60 = 88.
    for (const auto& l : lines)
        paint(canvas, [&l](float x, float y) { return segmentDistance(x, y, l[1], l[0], 84, l[0], l[2]); },
              [&l](float x, float) { return mix(rgb255(250, 170, 60), rgb255(200, 70, 20), (x - l[1]) / (84 - l[1])); });
}

void drawLogo(Canvas& canvas) {
    LetteringStyle logo;
    logo.face = "Liberation Sans:bold:italic";
    logo.top = rgb255(255, 200, 60);
    logo.bottom = rgb255(226, 84, 18);
    logo.outline = rgb255(70, 20, 10);
    logo.outlineWidth = 2.5f;
    logo.shadow = rgb255(170, 150, 130);
    logo.shadowOffset = 3;
    logo.tracking = 1.0f;
    const TextMask word = fitText(logo, "SWISHBOX", 66, 290);
    // Centred right of the plate's middle, x 366, since the ribbon covers the plate as far as x
    // 230.
    drawLettering(canvas, logo, word, 380 - word.width / 2, 54);

    LetteringStyle tagline;
    tagline.top = tagline.bottom = rgb255(150, 30, 30);
    tagline.outlineWidth = 0.0f;
    tagline.outline = rgb255(255, 255, 246);
    tagline.tracking = 3.0f;
    const TextMask line = fitText(tagline, "DESKTOP BASKETBALL", 15, 280);
    drawLettering(canvas, tagline, line, 384 - line.width / 2, 138);
}

void drawPlayButton(Canvas& canvas) {
    const int ballLeft = ballCentreX - ballSize / 2, ballTop = ballCentreY - ballSize / 2;
    drawCanvas(canvas, renderBall(basketball(), placeBall(ballSize, ballLeft, ballTop), 0.35f), ballLeft, ballTop);
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 66, 97, 230, 133, 9); }, rgb255(90, 10, 10));
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 68, 99, 228, 131, 7); },
          [](float, float y) { return mix(rgb255(236, 60, 50), rgb255(150, 16, 20), (y - 99) / 32.0f); });
    // The absolute distance less 0.5 turns the filled box into a one-pixel line along its edge.
    paint(canvas, [](float x, float y) { return std::fabs(boxDistance(x, y, 71, 102, 225, 128, 5)) - 0.5f; },
          rgb255(255, 200, 180), 0.8f);
    LetteringStyle play;
    play.top = rgb255(255, 255, 255);
    play.bottom = rgb255(255, 226, 120);
    play.outline = rgb255(90, 10, 10);
    play.outlineWidth = 1.5f;
    play.tracking = 4.0f;
    const TextMask word = fitText(play, "PLAY", 30, 120);
    // The arrow's tip is at 144 - width / 2 and the word starts at 156 - width / 2, so the gap
    // stays about 12 pixels whatever the word's width.
    const float arrowX = ballCentreX - word.width / 2.0f - 6;
    paint(canvas, [arrowX](float x, float y) { return polygonDistance(x, y, {arrowX - 10, 106, arrowX + 2, 115, arrowX - 10, 124}); },
          rgb255(255, 236, 150));
    // Subtracting the baseline keeps the letters standing on the same row, 114 + 12 = 126, when
    // the word's size changes.
    drawLettering(canvas, play, word, ballCentreX + 8 - word.width / 2, ballCentreY - word.baseline + 12);
}

}  // namespace

std::vector<NamedPicture> makeTitlePictures() {
    Canvas canvas = makeCanvas(width, height);
    drawPlate(canvas);
    drawLogo(canvas);
    drawSpeedLines(canvas);
    drawPlayButton(canvas);
    Sprite title = cutOut(canvas, Edge::Solid);
    return {{"TITLE", title.picture}, {"TITLMASK", title.mask}};
}

}  // namespace assetgen
