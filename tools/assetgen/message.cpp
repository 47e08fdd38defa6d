// MESSAGE1: the hint panel shown at the top-left of the picture backdrop.
#include <string>
#include <vector>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

// The panel is built in layers: the rings and cream ground first, then each hint as a small ball
// with its lines of text beside it. The tops of the hints are set by hand, and lines advance 14
// pixels. The hint at 37 has two lines and so runs to 65, clear of the next at 73; adding a line
// means moving the hints below it.
constexpr int width = 300, height = 100;

struct Hint {
    int top;
    std::vector<std::string> lines;
};

// The menus' panel: cream inside five rings, their red growing with the ring's left edge.
void drawPanel(Canvas& canvas) {
    for (int i = 0; i < 5; ++i) {
        // Each box covers all but the outer pixel of the one before. The reds are 120, 160, 200
        // and 240, then comes a near-black ring.
        const Rgb ring = i == 4 ? rgb255(24, 24, 24) : rgb255((i * 40 + 120) % 256, 24, 24);
        paint(canvas, [i](float x, float y) { return boxDistance(x, y, i, i, width - i, height - i, 0); }, ring);
    }
    paint(canvas, [](float x, float y) { return boxDistance(x, y, 5, 5, width - 5, height - 5, 0); }, rgb255(255, 255, 246));
}

void drawHint(Canvas& canvas, const Hint& hint) {
    drawCanvas(canvas, renderBall(basketball(), 15, 0.3f), 12, hint.top + 1);
    int y = hint.top;
    for (const std::string& line : hint.lines) {
        TextMask text = renderText("Liberation Sans:bold", 13, line);
        // A line too wide is rendered smaller: 310 pixels at size 13 gives size 10.4. Text
        // starting at 34 and 248 wide ends at 282, inside the cream.
        if (text.width > 248) text = renderText("Liberation Sans:bold", 13.0f * 248 / text.width, line);
        drawText(canvas, text, 34, y, rgb255(60, 20, 20));
        y += 14;
    }
}

}  // namespace

Picture makeMessagePanel() {
    Canvas canvas = makeCanvas(width, height);
    drawPanel(canvas);
    const std::vector<Hint> hints = {
        {11, {"Right-click the ball or the net for the menus."}},
        {37, {"Turn BACKGROUND PICTURE off in OPTIONS", "to play right on your desktop."}},
        {73, {"Press M to hide this panel."}},
    };
    for (const Hint& hint : hints) drawHint(canvas, hint);
    return flatten(canvas);
}

}  // namespace assetgen
