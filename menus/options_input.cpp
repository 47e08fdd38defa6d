// The input of the options screen: the switches and their rules, the hide key, the sensitivity drag and the exits.
#include "core/state.h"
#include "menus/boxes.h"
#include "menus/customize.h"
#include "menus/menu_window.h"
#include "menus/primitives.h"
#include "menus/screen_handlers.h"
#include "platform/clock.h"
#include "records/ball_catalogue.h"
#include "records/options_screen.h"

namespace {

// optionsScreenInput sorts the messages of the options screen into painting, a button release, a
// drag and a typed character. A release is looked up by its y in optionsClicks, and the action
// found there changes the shared options or menu flags. A posted paint then shows the new state
// through drawOptionsWithPrompt. Leaving means clearing this page's flag and setting that of the
// top page or the ball page before that paint is handled.
constexpr std::uint32_t toggleShownMs = 50, pressedOkMs = 200;
constexpr int warningX = 10, warningY = 100;
constexpr PushButton okButton = {90, 260, 123, 265, "OK", 16};
constexpr int sensitivitySliderY = 200;
constexpr int firstHideKey = 32, lastHideKey = 176;
constexpr int standardDiameter = 51;

// Any non-zero value counts as on, so 2 becomes 0 and only 0 becomes 1.
void flip(int& flag) { flag = flag ? 0 : 1; }

void toggleSound(platform::Window) { flip(options.sound); }
void toggleAskName(platform::Window) { flip(options.askName); }

// The shot-zone lines need a full-screen backdrop, so losing the last one takes them away too.
void toggleBackgroundPicture(platform::Window window) {
    if (options.backgroundPicture) {
        options.backgroundPicture = 0;
        if (!options.freezeBackground) options.showShotZone = 0;
    } else if (bitmaps.backPicture) {
        options.backgroundPicture = 1;
    } else {
        showPictureMissingWarning(window, warningX, warningY);
    }
}

void toggleFreezeBackground(platform::Window) {
    if (options.freezeBackground) {
        options.freezeBackground = 0;
        if (!options.backgroundPicture) options.showShotZone = 0;
    } else {
        options.freezeBackground = 1;
    }
}

// Switching off needs no condition; switching on needs one of the two backdrops, else the flag
// stays 0 and a warning is drawn.
void toggleShowShotZone(platform::Window window) {
    if (options.showShotZone)
        options.showShotZone = 0;
    else if (options.freezeBackground || options.backgroundPicture)
        options.showShotZone = 1;
    else
        showShotZoneWarning(window, warningX, warningY);
}

void promptForHideKey(platform::Window window) {
    menu.hideKeyPrompt = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

// The selection always starts from the first ball at the standard size and gravity.
void selectBall(platform::Window window) {
    menu.optionsPage = 0;
    menu.ballPage = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(toggleShownMs);
    ball.kind = 0;
    settings.ballSize.cur = float(standardDiameter);
    ball.requestedDiameter = standardDiameter;
    // Setting and physics get the same value, negative and in pixels: at 100 pixels per metre it
    // is -980.
    settings.gravity.cur = physics.gravity = float(-9.8 * screen.pixelsPerMetre);
    rebuildBallImages();
}

void closeOptions(platform::Window window) {
    menu.optionsPage = 0;
    menu.topPage = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    // The pressed button is drawn at once and held for 200 ms; the posted paint, which finds the
    // top page up, comes after this handler returns.
    drawPushButton(okButton, ButtonLook::Pressed);
    platform::sleepMs(pressedOkMs);
}

struct OptionsClick {
    int top, bottom;   // open band of y; x is not tested
    void (*action)(platform::Window);
    bool toggles;      // a switch row shows its new state before anything else happens
};

constexpr OptionsClick optionsClicks[] = {
    {20, 35, toggleSound, true},
    {50, 65, toggleAskName, true},
    {80, 95, toggleBackgroundPicture, true},
    {110, 125, toggleFreezeBackground, true},
    {140, 155, toggleShowShotZone, true},
    {170, 190, promptForHideKey, false},
    {230, 245, selectBall, false},
    {260, 290, closeOptions, false},
};

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerY = platform::pointParamY(lParam);
    for (const OptionsClick& click : optionsClicks) {
        // Both ends are excluded: for the first row 21 to 34 hit, while 20, 35 and the gap up to
        // 50 do not.
        if (menu.subPointerY <= click.top || menu.subPointerY >= click.bottom) continue;
        click.action(window);
        // The actions that are not switches post their own paint, so they need no second one.
        if (!click.toggles) return;
        platform::postMessage(window, platform::WmPaint, 0, 0);
        platform::sleepMs(toggleShownMs);
        return;
    }
}

void mouseMoved(platform::WParam buttons, platform::LParam lParam) {
    // This is equality, not a bit test: a drag with any further button or key flag set is ignored.
    if (buttons != platform::MkLButton) return;
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (y <= sensitivitySliderY || y >= sensitivitySliderY + sliderHeight || !onSliderTrack(x)) return;
    Setting& sensitivity = settings.mouseSensitivity;
    // The setting is assigned first and the throw factor takes its value, so the two stay in step.
    physics.throwFactor = sensitivity.cur = sliderValue(sensitivity.min, sensitivity.max, x);
    drawSlider(10, sensitivitySliderY, x - 10);
}

// Every character from 32 to 176 becomes the hide key, whether or not the prompt is up.
void characterTyped(platform::Window window, platform::WParam code) {
    if (code < platform::WParam(firstHideKey) || code > platform::WParam(lastHideKey)) return;
    options.hideKey = char(code);
    // The key is registered for the ball's window, not for the window that received the character.
    platform::registerHotKey(windows.ball, options.hideKey);
    menu.hideKeyPrompt = 0;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

void drawOptionsWithPrompt(platform::Window window) {
    drawOptionsScreen(window);
    if (menu.hideKeyPrompt) drawHideKeyPrompt(window);
}

}  // namespace

// Releases, moves and characters count as taken even when they hit nothing, so a screen further
// down the list does not see them while this one is up.
bool optionsScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawOptionsWithPrompt); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    case platform::WmMouseMove: mouseMoved(wParam, lParam); return true;
    case platform::WmChar: characterTyped(window, wParam); return true;
    default: return false;
    }
}
