// The small boxes laid over a page: "Are You Sure", the warnings of the options screen and the browser's, and
// the options not saved at quit.
#include "ui/boxes.h"

#include "platform/clock.h"
#include "state/state.h"
#include "ui/menu_pictures.h"
#include "ui/primitives.h"

namespace {

// Draws small framed boxes with their words straight onto the menu window, over whatever is there.
// The warnings are constant tables that drawWarning lays out from the box's top-left corner.
// showWarning adds a wait and a request to repaint, while drawConfirmBox and drawNoFreezeWarning
// draw and return at once.
constexpr int boxRings = 5;
constexpr int confirmWidth = 200, confirmHeight = 80;
constexpr int warningHeight = 60;
constexpr std::uint32_t warningShownMs = 3000;

struct WarningLine {
    // Offsets from the box's corner, not the window's: dx 25 in a box at x 100 puts the text at
    // 125.
    int dx, dy;
    const char* text;
};

struct Warning {
    int width;
    // Both lines are always drawn, so neither text may be null.
    WarningLine lines[2];
};

constexpr Warning shotZoneWarning = {
    232, {{25, 10, "Need a Frozen or Pictured"}, {8, 25, "Background to Display Shot Zone"}}};
constexpr Warning pictureMissingWarning = {
    215, {{30, 10, "Can't find Picture File!!"}, {30, 30, "Require a BACK.BMP file"}}};
constexpr Warning browserWarning = {
    232, {{30, 10, "Can't open the Web Page!!"}, {30, 30, "Is a Web Browser set up?"}}};
constexpr Warning noFreezeWarning = {
    232, {{22, 10, "Can't Freeze this Desktop!!"}, {16, 30, "Wayland keeps its pixels"}}};
constexpr Warning optionsNotSavedWarning = {215, {{30, 10, "Could not open File"}, {30, 30, "Options not saved"}}};

void drawWarning(const Warning& warning, int x, int y) {
    drawBox(x, y, warning.width, warningHeight);
    for (const WarningLine& line : warning.lines) drawMenuText(x + line.dx, y + line.dy, labelColour, line.text);
}

void showWarning(platform::Window window, const Warning& warning, int x, int y) {
    drawWarning(warning, x, y);
    platform::sleepMs(warningShownMs);
    // Posted only after the wait, since a repaint before it would wipe the box out early.
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

}  // namespace

void drawBox(int x, int y, int width, int height) {
    fillMenuRect({x, y, x + width, y + height}, panelColour);
    // Drawn after the fill, which would cover the rings. Each lies one pixel further in: a 200 x
    // 80 box at (0, 0) has rings from (0, 0, 200, 80) to (4, 4, 196, 76).
    for (int i = 0; i < boxRings; ++i) drawFrameRing(x + i, y + i, x + width - i, y + height - i);
}

void drawConfirmBox(platform::Window, int x, int y) {
    drawBox(x, y, confirmWidth, confirmHeight);
    drawMenuText(x + 50, y + 10, labelColour, "Are You Sure");
    // Captions take window coordinates too, not offsets from the button. At 85 pixels wide, the
    // two buttons leave 10 pixels free at either side of the box.
    drawPushButton({x + 10, y + 40, x + 37, y + 45, "Yes", 16}, ButtonLook::Resting);
    drawPushButton({x + 105, y + 40, x + 138, y + 45, "No", 16}, ButtonLook::Resting);
}

void showShotZoneWarning(platform::Window window, int x, int y) { showWarning(window, shotZoneWarning, x, y); }

void showPictureMissingWarning(platform::Window window, int x, int y) {
    showWarning(window, pictureMissingWarning, x, y);
}

void showBrowserWarning(platform::Window window, int x, int y) { showWarning(window, browserWarning, x, y); }
void showNoFreezeWarning(platform::Window window, int x, int y) { showWarning(window, noFreezeWarning, x, y); }
void drawNoFreezeWarning(int x, int y) { drawWarning(noFreezeWarning, x, y); }
// Whatever the window was (the ball's square, a menu page or the whole work area), it takes the box's size.
void showOptionsNotSaved() {
    const Warning& warning = optionsNotSavedWarning;
    // Must come before the drawing, which starts at the window's own corner. A work area of 1920 x
    // 1080 puts the 215 x 60 box at (853, 510), halves rounded down.
    platform::moveWindow(windows.ball, screen.workRight / 2 - warning.width / 2, screen.workBottom / 2 - warningHeight / 2,
                         warning.width, warningHeight, true);
    showWarning(windows.ball, warning, 0, 0);
}
