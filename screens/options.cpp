// The options screen: five switches with their lamps, the hide key, the mouse sensitivity, SELECT BALL and OK.
#include "screens/options.h"

#include "files/options_file.h"
#include "platform/clock.h"
#include "play/back_picture.h"
#include "play/flight.h"
#include "screens/ball_page.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/boxes.h"
#include "ui/menu_pictures.h"
#include "ui/primitives.h"
#include "ui/slider.h"

namespace {

// Shows the game's switches and settings and changes them in place as the player clicks, drags or
// types. A button release is matched by its y alone, first against the switch rows and then
// against the action rows, and a switch change is followed by a posted paint that redraws the page
// from the options record. Dragging the sensitivity slider takes effect at once and redraws just
// the slider. The hide key prompt is an overlay flag: the paint draws the box, and a typed
// character in range sets the key and clears the flag.
constexpr int pageWidth = 250, pageHeight = 310;
constexpr int lampX = 12, lampSize = 13, darkLampX = 13;
constexpr int keyWidth = 20, keyHeight = 18;
constexpr int keyCaptionHeight = 15, keyCaptionWeight = 500;
constexpr platform::Colour onColour = platform::rgb(0, 150, 0);
constexpr platform::Colour offColour = platform::rgb(100, 100, 100);
constexpr int switchBand = 15;          // a switch row takes clicks from its y down to this far below
constexpr int hideKeyY = 170, hideKeyBandBottom = 190;
constexpr int sensitivitySliderX = 10, sensitivitySliderY = 200;
constexpr int selectBallY = 230, selectBallBandBottom = 245;
constexpr int okBandBottom = 290;
constexpr std::uint32_t toggleShownMs = 50, pressedOkMs = 200;
constexpr int warningX = 10, warningY = 100;
constexpr int standardDiameter = 51;

// Normalises as it flips: any nonzero value becomes 0, and 0 becomes 1.
void flip(int& flag) { flag = flag ? 0 : 1; }

void toggleSound(platform::Window) { flip(options.sound); }
void toggleAskName(platform::Window) { flip(options.askName); }

// The shot-zone lines need a full-screen backdrop, so losing the last one takes them away too.
void toggleBackgroundPicture(platform::Window window) {
    // Switching off needs no check, but switching on requires backPicture() to succeed; otherwise
    // the option stays 0 and a warning is shown.
    if (options.backgroundPicture) {
        options.backgroundPicture = 0;
        // The frozen screen can still carry the lines, so they go only when that option is off as
        // well.
        if (!options.freezeBackground) options.showShotZone = 0;
    } else if (backPicture()) {
        options.backgroundPicture = 1;
    } else {
        showPictureMissingWarning(window, warningX, warningY);
    }
}

void toggleFreezeBackground(platform::Window window) {
    if (options.freezeBackground) {
        options.freezeBackground = 0;
        if (!options.backgroundPicture) options.showShotZone = 0;
    } else if (platform::screenCanBeFrozen()) {
        options.freezeBackground = 1;
        // The option is now on by the player's own choice, so the mark that
        // holdBackFreezeWithoutCopies may have left no longer applies.
        optionsFile.freezeHeldBack = 0;
    } else {
        showNoFreezeWarning(window, warningX, warningY);
    }
}

// Keeps the rule that the lines can be switched on only over a frozen background or a background
// picture. With both off, the option stays 0 and the warning appears.
void toggleShowShotZone(platform::Window window) {
    if (options.showShotZone)
        options.showShotZone = 0;
    else if (options.freezeBackground || options.backgroundPicture)
        options.showShotZone = 1;
    else
        showShotZoneWarning(window, warningX, warningY);
}

void promptForHideKey(platform::Window window) {
    // Nothing is drawn here: drawOptionsWithPrompt adds the box at the next paint, and
    // characterTyped clears the flag once a key is accepted.
    menu.overlay = MenuOverlay::HideKeyPrompt;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

// The selection always starts from the first ball at the standard size and gravity.
void selectBall(platform::Window window) {
    showMenuPage(MenuPage::Ball);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(toggleShownMs);
    // The diameter is held both as a float setting and as the requested integer, and gravity both
    // as a setting and in physics, so each pair is set together. The images are rebuilt last, once
    // the kind and size are in place.
    ball.kind = 0;
    settings.ballSize.cur = float(standardDiameter);
    ball.requestedDiameter = standardDiameter;
    settings.gravity.cur = physics.gravity = gravityTimes(1.0);
    rebuildBallImages();
}

void closeOptions(platform::Window window) {
    showMenuPage(MenuPage::Top);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    // The queued paint has not run yet, so the pressed button goes onto the options page still on
    // screen and stays there during the wait.
    drawPushButton(optionsOkButton, ButtonLook::Pressed);
    platform::sleepMs(pressedOkMs);
}

// One row supplies everything a switch needs. The option member is what the lamp and the ON or OFF
// text read, while changes go through toggle, because some switches have conditions to meet first.
struct OptionRow {
    const char* label;
    int y;
    // Where ON or OFF is written; it differs by row because the labels differ in length.
    int stateX;
    int OptionsRecord::*option;
    void (*toggle)(platform::Window);
};

// Rows stand 30 apart and take clicks for less than 15 below their y, so no two bands overlap.
constexpr OptionRow optionRows[] = {
    {"SOUND ", 20, 100, &OptionsRecord::sound, toggleSound},
    {"PROMPT FOR NAME", 50, 185, &OptionsRecord::askName, toggleAskName},
    {"BACKGROUND PICTURE", 80, 205, &OptionsRecord::backgroundPicture, toggleBackgroundPicture},
    {"FREEZE BACKGROUND", 110, 200, &OptionsRecord::freezeBackground, toggleFreezeBackground},
    {"SHOW SHOT ZONE", 140, 175, &OptionsRecord::showShotZone, toggleShowShotZone},
};

// The rows below the switches; x is not tested anywhere on the page.
struct OptionsAction {
    int top, bottom;   // open band of y
    void (*action)(platform::Window);
};

constexpr OptionsAction optionsActions[] = {
    {hideKeyY, hideKeyBandBottom, promptForHideKey},
    {selectBallY, selectBallBandBottom, selectBall},
    {optionsOkButton.y, okBandBottom, closeOptions},
};

bool isOn(const OptionRow& row) { return options.*row.option != 0; }

void drawLamp(const OptionRow& row) {
    // The picture holds the lit lamp at x 0 and the dark one at x 13, directly after it, as a lamp
    // is 13 wide.
    copyPictureToMenu(bitmaps.smallLight, isOn(row) ? 0 : darkLampX, lampSize, lampSize, lampX, row.y + 2);
}

void drawOptionRow(const OptionRow& row) {
    drawMenuText(40, row.y, labelColour, row.label);
    drawMenuText(row.stateX, row.y + 1, isOn(row) ? onColour : offColour, isOn(row) ? "ON" : "OFF");
}

// A key that is a space shows as an empty key.
void drawHideKey(int keyX, int keyY, int captionX, int captionY, platform::Colour colour) {
    copyPictureToMenu(bitmaps.key, 0, keyWidth, keyHeight, keyX, keyY);
    // The drawing function takes a zero-terminated string, so the single character is given its
    // own terminator.
    const char caption[2] = {options.hideKey, '\0'};
    drawCourierText(captionX, captionY, colour, caption, keyCaptionHeight, keyCaptionWeight, false);
}

void drawSensitivitySlider() {
    const Setting& s = settings.mouseSensitivity;
    // The knob's place comes from where the current value lies between the setting's own minimum
    // and maximum.
    drawSlider(sensitivitySliderX, sensitivitySliderY, sliderKnobX(s.cur, s.min, s.max));
    drawMenuText(145, 197, labelColour, "MOUSE");
    drawMenuText(145, 209, labelColour, "SENSITIVITY");
}

// A switch row shows its new state before anything else happens.
void toggleRow(platform::Window window, const OptionRow& row) {
    row.toggle(window);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(toggleShownMs);
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerY = platform::pointParamY(lParam);
    const int y = menu.subPointerY;
    for (const OptionRow& row : optionRows) {
        // Both ends of the band are excluded: for PROMPT FOR NAME at y 50, releases at 51 through
        // 64 toggle it, while 50 and 65 do not.
        if (y <= row.y || y >= row.y + switchBand) continue;
        toggleRow(window, row);
        // Ends the search, so one release changes at most one thing.
        return;
    }
    for (const OptionsAction& action : optionsActions) {
        if (y <= action.top || y >= action.bottom) continue;
        action.action(window);
        return;
    }
}

void mouseMoved(platform::WParam buttons, platform::LParam lParam) {
    if (buttons != platform::MkLButton) return;
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (y <= sensitivitySliderY || y >= sensitivitySliderY + sliderHeight || !onSliderTrack(x)) return;
    Setting& sensitivity = settings.mouseSensitivity;
    // The setting and the physics factor receive the same value, so the next throw uses the new
    // sensitivity without waiting for OK.
    physics.throwFactor = sensitivity.cur = sliderValue(sensitivity.min, sensitivity.max, x);
    // Draws the knob under the pointer directly, which spares a repaint of the whole page at every
    // mouse move.
    drawSlider(sensitivitySliderX, sensitivitySliderY, x - sensitivitySliderX);
}

// Every character from 32 to 176 becomes the hide key, whether or not the prompt is up.
void characterTyped(platform::Window window, platform::WParam code) {
    if (code < platform::WParam(firstHideKey) || code > platform::WParam(lastHideKey)) return;
    options.hideKey = char(code);
    platform::registerHotKey(windows.ball, options.hideKey);
    // Cleared before the posted paint is handled, so that the page is redrawn without the prompt.
    // Characters out of range return earlier and leave the prompt up.
    menu.overlay = MenuOverlay::None;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

void drawOptionsWithPrompt(platform::Window window) {
    // The page is drawn first because its panel would otherwise cover the prompt.
    drawOptionsScreen(window);
    if (menu.overlay == MenuOverlay::HideKeyPrompt) drawHideKeyPrompt(window);
}

}  // namespace

// Switches the freeze option off where the screen cannot be frozen and records in freezeHeldBack
// that it had been on. It does nothing when the option is already off or freezing works.
void holdBackFreezeWithoutCopies() {
    if (!options.freezeBackground || platform::screenCanBeFrozen()) return;
    options.freezeBackground = 0;
    optionsFile.freezeHeldBack = 1;
    drawNoFreezeWarning(warningX, warningY);
}

void drawOptionsScreen(platform::Window window) {
    // The window is moved and sized only while the flag is 0, so the repaints that follow each
    // toggle leave it where it is.
    if (!menu.optionsSized) {
        platform::moveWindow(window, menu.windowX, menu.windowY, pageWidth, pageHeight, true);
        menu.optionsSized = 1;
    }
    drawMenuPanel(pageWidth, pageHeight);
    for (const OptionRow& row : optionRows) drawLamp(row);
    for (const OptionRow& row : optionRows) drawOptionRow(row);
    drawHideKey(10, hideKeyY, 16, hideKeyY - 2, platform::rgb(0, 25, 0));
    drawMenuText(40, hideKeyY, labelColour, "SET HIDE KEY");
    drawSensitivitySlider();
    drawMenuText(40, selectBallY, labelColour, "SELECT BALL");
    copyKnobToMenu(12, selectBallY);
    drawPushButton(optionsOkButton, ButtonLook::Resting);
}

void drawHideKeyPrompt(platform::Window) {
    // The box covers part of the page, including some switch rows, but clicks are still matched
    // against the rows beneath it.
    drawBox(20, 20, 195, 125);
    drawMenuText(30, 40, labelColour, "CURRENT HIDE KEY IS :");
    drawHideKey(105, 65, 110, 63, platform::rgb(0, 50, 0));
    drawMenuText(30, 100, platform::rgb(0, 100, 0), "SELECT NEW HIDE KEY");
}

bool optionsScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam) {
    switch (message) {
    // Paints through the wrapper instead of drawOptionsScreen, so an open prompt survives any
    // repaint.
    case platform::WmPaint: paintPage(window, drawOptionsWithPrompt); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    case platform::WmMouseMove: mouseMoved(wParam, lParam); return true;
    case platform::WmChar: characterTyped(window, wParam); return true;
    default: return false;
    }
}
