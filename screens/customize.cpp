// The CUSTOMIZE screen: six sliders for the physical settings of free play, with OK and Default.
#include "screens/customize.h"

#include "platform/clock.h"
#include "play/return_to_play.h"
#include "screens/ball_page.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/primitives.h"
#include "ui/slider.h"

namespace {

// Lets the player drag six physical settings and applies each value while the mouse moves. One
// table of rows serves both drawing and dragging, and each row's apply function keeps the shown
// setting and the value used in play in step. Ball size is the exception: a drag only requests a
// diameter, and the pictures follow on OK. OK restarts as free play with the chosen values, while
// Default restores the settings and stays on the page. restoreDefaultSettings also serves the
// start of the standard games.
constexpr int screenWidth = 250, screenHeight = 305;
constexpr int sliderX = 10, labelX = 150, labelDrop = 5;
constexpr PushButton okButton = {20, 255, 53, 262, "OK", 14};
constexpr PushButton defaultButton = {130, 255, 146, 262, "Default", 14};
constexpr std::uint32_t defaultShownMs = 100;
constexpr std::uint32_t desktopRepaintMs = 200;
constexpr int zoneHeightAtDefault = 370;
constexpr int threePointDistance = 150;

// The zone's height grows in proportion to its limit: with a default of 400, say, a value of 200
// puts the top 200 * 370 / 400 = 185 pixels above the floor. The three-point line stays 150 pixels
// left of the limit.
void applyShotZone(float value) {
    settings.shotZone.cur = value;
    zone.limitX = int(value);
    zone.top = screen.workBottom - int(value * zoneHeightAtDefault / settings.shotZone.def);
    zone.threePointX = zone.limitX - threePointDistance;
}

void applyGravity(float value) { physics.gravity = settings.gravity.cur = value; }
void applyWind(float value) { physics.wind = settings.wind.cur = value; }
// The fraction is dropped and the setting is written back from the whole number, so the slider and
// the net agree. Only the elevation is recorded here; the net's window is not moved.
void applyNetHeight(float value) {
    net.elevation = int(value);
    settings.netHeight.cur = float(net.elevation);
}
void applyBallSpeed(float value) { settings.maxSpeed.cur = value; }

// The ball keeps its size while the knob moves; OK rebuilds the pictures.
void applyBallSize(float value) {
    ball.requestedDiameter = int(value);
    // Taken from the truncated diameter, so 40.7 is kept as 40 in both places.
    settings.ballSize.cur = float(ball.requestedDiameter);
    // Tells chooseOk that the pictures no longer match the requested diameter.
    menu.ballSizeChanged = 1;
}

// The member pointer names the setting whose range and value the slider shows; apply must update
// that setting's cur along with whatever play reads, or the knob and the game drift apart.
struct CustomizeRow {
    const char* label;
    int sliderY;
    Setting SettingsRecord::*setting;
    void (*apply)(float value);
};

constexpr CustomizeRow customizeRows[] = {
    {"GRAVITY", 20, &SettingsRecord::gravity, applyGravity},
    {"WIND", 60, &SettingsRecord::wind, applyWind},
    {"BALL SIZE", 100, &SettingsRecord::ballSize, applyBallSize},
    {"NET HEIGHT", 140, &SettingsRecord::netHeight, applyNetHeight},
    {"SHOT ZONE", 180, &SettingsRecord::shotZone, applyShotZone},
    {"BALL SPEED", 220, &SettingsRecord::maxSpeed, applyBallSpeed},
};

bool inRowBand(const CustomizeRow& row, int y) { return y > row.sliderY && y < row.sliderY + sliderHeight; }

void drawRow(const CustomizeRow& row) {
    // The range is read afresh at each draw, so the knob follows when followNewWorkArea shifts the
    // limits of the shot zone or net height.
    const Setting& setting = settings.*row.setting;
    drawSlider(sliderX, row.sliderY, sliderKnobX(setting.cur, setting.min, setting.max));
    drawMenuText(labelX, row.sliderY + labelDrop, labelColour, row.label);
}

void dragSliders(int x, int y) {
    if (!onSliderTrack(x)) return;
    for (const CustomizeRow& row : customizeRows) {
        if (!inRowBand(row, y)) continue;
        const Setting& setting = settings.*row.setting;
        row.apply(sliderValue(setting.min, setting.max, x));
        // The knob is placed under the pointer, relative to the slider's left edge: x = 60 gives
        // 50. A later full repaint computes it from the stored value instead, which may have been
        // truncated.
        drawSlider(sliderX, row.sliderY, x - sliderX);
    }
}

// Only the left button alone drags: another button or Shift or Ctrl held moves nothing.
void mouseMoved(platform::WParam buttons, platform::LParam lParam) {
    // Swallows a single move message, whatever buttons it reports, before dragging can begin.
    if (menu.skipFirstDrag) {
        menu.skipFirstDrag = 0;
        return;
    }
    if (buttons != platform::MkLButton) return;
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    dragSliders(menu.pointerX, menu.pointerY);
}

// A ball left at another size by an earlier visit is rebuilt at once; a drag alone is settled by OK.
void chooseDefault(platform::Window window) {
    // Must come before the rebuild, which takes its size from the requested diameter set here.
    restoreDefaultSettings();
    if (ball.diameter != int(settings.ballSize.def)) rebuildBallImages();
    drawPushButton(defaultButton, ButtonLook::Pressed);
    platform::sleepMs(defaultShownMs);
    // The queued paint redraws the knobs at their defaults and the button at rest.
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

void chooseOk(platform::Window window) {
    showMenuPage(MenuPage::Top);
    drawPushButton(okButton, ButtonLook::Pressed);
    // Shrinks the menu window to nothing; the wait that follows leaves time for what lay beneath
    // it to be repainted.
    platform::moveWindow(window, 0, 0, 0, 0, true);
    platform::sleepMs(desktopRepaintMs);
    game.clockSeconds = 0;
    players[0].score = players[1].score = 0;
    // Custom values belong to free play, so OK leaves any standard game, with scores and clock
    // cleared above.
    game.type = int(GameType::Free);
    // Has to precede the return to play, since the rebuild also sets the ball's diameter, radius
    // and grab offset.
    if (menu.ballSizeChanged) rebuildBallImages();
    returnToPlay();
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.pointerX = platform::pointParamX(lParam);
    menu.pointerY = platform::pointParamY(lParam);
    if (onPushButton(defaultButton, menu.pointerX, menu.pointerY))
        chooseDefault(window);
    else if (onPushButton(okButton, menu.pointerX, menu.pointerY))
        chooseOk(window);
}

}  // namespace

// ball.diameter keeps its old value until rebuildBallImages runs; chooseDefault calls that only if
// the size differs, startStandardGame in every case.
void restoreDefaultSettings() {
    physics.gravity = settings.gravity.cur = settings.gravity.def;
    physics.wind = settings.wind.cur = settings.wind.def;
    ball.requestedDiameter = int(settings.ballSize.def);
    settings.ballSize.cur = settings.ballSize.def;
    net.elevation = int(settings.netHeight.def);
    settings.netHeight.cur = settings.netHeight.def;
    settings.shotZone.cur = settings.shotZone.def;
    zone.limitX = int(settings.shotZone.def);
    // The same height that applyShotZone reaches when its value equals the default.
    zone.top = screen.workBottom - zoneHeightAtDefault;
    zone.threePointX = zone.limitX - threePointDistance;
    settings.maxSpeed.cur = settings.maxSpeed.def;
}

void drawCustomizeScreen(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, screenWidth, screenHeight, true);
    // The panel goes down first, so that the sliders and buttons lie on top of it.
    drawMenuPanel(screenWidth, screenHeight);
    for (const CustomizeRow& row : customizeRows) drawRow(row);
    drawPushButton(okButton, ButtonLook::Resting);
    drawPushButton(defaultButton, ButtonLook::Resting);
}

bool customizeScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam,
                          platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawCustomizeScreen); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmMouseMove: mouseMoved(wParam, lParam); return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
