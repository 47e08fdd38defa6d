// The options screen: five switches with their lamps, the hide key, the mouse sensitivity, SELECT BALL and OK.
#include "screens/options.h"

#include "core/state.h"
#include "screens/customize.h"
#include "menus/menu_pictures.h"
#include "menus/primitives.h"

namespace {

constexpr int pageWidth = 250, pageHeight = 310;
constexpr int sizedPage = 2;
constexpr int lampX = 12, lampSize = 13, darkLampX = 13;
constexpr int keyWidth = 20, keyHeight = 18;
constexpr int keyCaptionHeight = 15, keyCaptionWeight = 500;
constexpr platform::Colour onColour = platform::rgb(0, 150, 0);
constexpr platform::Colour offColour = platform::rgb(100, 100, 100);
constexpr PushButton okButton = {90, 260, 123, 265, "OK", 16};

struct OptionRow {
    const char* label;
    int y;
    int stateX;
    int OptionsRecord::*option;
};

constexpr OptionRow optionRows[] = {
    {"SOUND ", 20, 100, &OptionsRecord::sound},
    {"PROMPT FOR NAME", 50, 185, &OptionsRecord::askName},
    {"BACKGROUND PICTURE", 80, 205, &OptionsRecord::backgroundPicture},
    {"FREEZE BACKGROUND", 110, 200, &OptionsRecord::freezeBackground},
    {"SHOW SHOT ZONE", 140, 175, &OptionsRecord::showShotZone},
};

bool isOn(const OptionRow& row) { return options.*row.option != 0; }

void drawLamp(const OptionRow& row) {
    copyPictureToMenu(bitmaps.smallLight, isOn(row) ? 0 : darkLampX, lampSize, lampSize, lampX, row.y + 2);
}

void drawOptionRow(const OptionRow& row) {
    drawMenuText(40, row.y, labelColour, row.label);
    drawMenuText(row.stateX, row.y + 1, isOn(row) ? onColour : offColour, isOn(row) ? "ON" : "OFF");
}

// A key that is a space shows as an empty key.
void drawHideKey(int keyX, int keyY, int captionX, int captionY, platform::Colour colour) {
    copyPictureToMenu(bitmaps.key, 0, keyWidth, keyHeight, keyX, keyY);
    const char caption[2] = {options.hideKey, '\0'};
    drawCourierText(captionX, captionY, colour, caption, keyCaptionHeight, keyCaptionWeight, false);
}

void drawSensitivitySlider() {
    const Setting& s = settings.mouseSensitivity;
    drawSlider(10, 200, sliderKnobX(s.cur, s.min, s.max));
    drawMenuText(145, 197, labelColour, "MOUSE");
    drawMenuText(145, 209, labelColour, "SENSITIVITY");
}

}  // namespace

void drawOptionsScreen(platform::Window window) {
    if (menu.optionsPage != sizedPage) {
        platform::moveWindow(window, menu.windowX, menu.windowY, pageWidth, pageHeight, true);
        menu.optionsPage = sizedPage;
    }
    drawMenuPanel(pageWidth, pageHeight);
    for (const OptionRow& row : optionRows) drawLamp(row);
    for (const OptionRow& row : optionRows) drawOptionRow(row);
    drawHideKey(10, 170, 16, 168, platform::rgb(0, 25, 0));
    drawMenuText(40, 170, labelColour, "SET HIDE KEY");
    drawSensitivitySlider();
    drawMenuText(40, 230, labelColour, "SELECT BALL");
    copyKnobToMenu(12, 230);
    drawPushButton(okButton, ButtonLook::Resting);
}

void drawHideKeyPrompt(platform::Window) {
    fillMenuRect({25, 25, 215, 145}, panelColour);
    for (int i = 0; i < 5; ++i) drawFrameRing(20 + i, 20 + i, 215 - i, 145 - i);
    drawMenuText(30, 40, labelColour, "CURRENT HIDE KEY IS :");
    drawHideKey(105, 65, 110, 63, platform::rgb(0, 50, 0));
    drawMenuText(30, 100, platform::rgb(0, 100, 0), "SELECT NEW HIDE KEY");
}
