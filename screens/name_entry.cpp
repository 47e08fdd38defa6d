// ENTER NEW NAME: the overwriting text field with its caret, the three colour sliders and the swatch.
#include "screens/name_entry.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/menu_pictures.h"
#include "ui/primitives.h"
#include "ui/slider.h"

namespace {

// Edits a player's name and colour in the working copy editPlayer and copies them to the player's
// record on Enter or OK; Escape leaves the record alone. Keys change the name at menu.caretIndex,
// and slider drags change one colour component; both then redraw the field. The field is composed
// in gdi.workDC and copied to the ball window with the caret hidden. The caret is created when the
// window gains focus and destroyed when it loses focus or the screen is left.
constexpr int screenWidth = 300, screenHeight = 240;
constexpr int fieldX = 8, fieldY = 56, fieldWidth = 284, fieldHeight = 36;
constexpr int fieldRings = 5;
// These count from the field's corner in the work buffer, while the caret's position counts from
// the window. Vertically they meet: fieldY 56 plus nameY 9 is caretY 65.
constexpr int nameX = 12, nameY = 9;
constexpr int caretLeft = 22, caretY = 65, caretHeight = 22;
constexpr PushButton okButton = {108, 200, 141, 205, "OK", 16};
// The x of the release is not tested, so y 201 through 239 counts as OK across the full width of
// the window.
constexpr int okBandTop = 200, okBandBottom = 240;
constexpr platform::Rect swatch = {220, 120, 260, 190};
constexpr int sliderX = 10, colourLabelX = 145;
constexpr int colourMax = 255;
constexpr std::uint32_t pressedOkMs = 200, pageShownMs = 100;
constexpr platform::Colour black = platform::rgb(0, 0, 0);

struct ColourRow {
    const char* label;
    int sliderY;
    // A pointer to member lets the same drawing and dragging code serve all three colours.
    int PlayerRecord::*component;
};

constexpr ColourRow colourRows[] = {
    {"Red", 120, &PlayerRecord::red},
    {"Green", 145, &PlayerRecord::green},
    {"Blue", 170, &PlayerRecord::blue},
};

platform::Colour editColour() { return platform::rgb(editPlayer.red, editPlayer.green, editPlayer.blue); }

// Assumes that each character is menu.charWidth wide, so the name needs a fixed-width font. With a
// width of 10, index 3 puts the caret at 22 + 30 = 52.
void placeCaret() { platform::setCaretPos(caretLeft + menu.caretIndex * menu.charWidth, caretY); }

void dropCaret(platform::Window window) {
    platform::hideCaret(window);
    platform::destroyCaret();
}

// Characters overwrite; nothing is inserted or shifted. A zero byte would end the name there.
void typeCharacter(char typed) {
    if (typed == '\0') return;
    editPlayer.name[menu.caretIndex] = typed == '~' ? '`' : typed;
    // At index 18 the caret stops advancing, so further typing keeps replacing the 19th character.
    menu.caretIndex = std::min(menu.caretIndex + 1, lastNameIndex);
}

void eraseBack() {
    if (menu.caretIndex == 0) return;
    // Steps back first and then blanks that place: with the caret at 2 after "AB", the B becomes a
    // space and the caret stands at 1. Characters further right do not move.
    editPlayer.name[--menu.caretIndex] = ' ';
}

void keepName(platform::Window window, MenuPage nextPage) {
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(okButton, ButtonLook::Pressed);
    showMenuPage(nextPage);
    for (int p = 1; p <= 2; ++p) {
        // A currentPlayer other than 1 or 2 matches neither pass, and nothing is copied.
        if (game.currentPlayer != p) continue;
        PlayerRecord& player = players[p - 1];
        // Copies the whole array, including the terminating zero and anything after it, so no
        // remnant of the old name survives.
        std::memcpy(player.name, editPlayer.name, sizeof player.name);
        player.red = editPlayer.red;
        player.green = editPlayer.green;
        player.blue = editPlayer.blue;
    }
    platform::sleepMs(pressedOkMs);
    dropCaret(window);
}

// The name and colour typed are left in the working copy only.
void discardName(platform::Window window) {
    showMenuPage(MenuPage::PlayerName);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    platform::sleepMs(pageShownMs);
    dropCaret(window);
}

// OK returns to the page that asked for the name: player 1 in a game other than two-player goes to
// the one-player page, and everyone else to the two-player names.
MenuPage pageAfterOk() {
    if (game.currentPlayer == 1 && game.type != int(GameType::TwoPlayer)) return MenuPage::PlayerName;
    return MenuPage::TwoPlayerNames;
}

// Handles keys that Windows does not turn into WmChar, apart from Page Up and Delete acting as a
// backspace does. The arrows change no text, so they skip the redraw.
void keyPressed(platform::WParam key) {
    switch (key) {
    case platform::VkPrior:
    case platform::VkDelete:
        eraseBack();
        drawNameField();
        break;
    case platform::VkLeft: menu.caretIndex = std::max(menu.caretIndex - 1, 0); break;
    case platform::VkRight: menu.caretIndex = std::min(menu.caretIndex + 1, lastNameIndex); break;
    default: break;
    }
    placeCaret();
}

// Enter always leads to the one-player page, whichever game and player the name was for.
void characterTyped(platform::Window window, platform::WParam code) {
    // Enter, Escape and Backspace have the same value as key codes and as characters, so the key
    // constants can be compared with a WmChar code. The first two return early because their
    // functions have already destroyed the caret.
    switch (code) {
    case platform::VkReturn: keepName(window, MenuPage::PlayerName); return;
    case platform::VkEscape: discardName(window); return;
    case platform::VkBack: eraseBack(); break;
    default: typeCharacter(char(code)); break;
    }
    drawNameField();
    placeCaret();
}

void dragColour(const ColourRow& row, int x) {
    // Multiplying before dividing keeps the fraction in integer arithmetic: with a travel of 100,
    // an x 40 past the track's left gives 40 * 255 / 100 = 102, where dividing first would give 0.
    editPlayer.*row.component = (x - sliderTrackLeft) * colourMax / sliderTravel;
    drawSlider(sliderX, row.sliderY, x - sliderX);
    drawColourSwatch();
    drawNameField();
}

void mouseMoved(platform::WParam buttons, platform::LParam lParam) {
    // The whole button state is compared, so a drag with Shift, Ctrl or a second button held is
    // ignored.
    if (buttons != platform::MkLButton) return;
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    const int x = menu.subPointerX, y = menu.subPointerY;
    if (!onSliderTrack(x)) return;
    for (const ColourRow& row : colourRows)
        if (y > row.sliderY && y < row.sliderY + sliderHeight) dragColour(row, x);
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    const int y = platform::pointParamY(lParam);
    if (y > okBandTop && y < okBandBottom) keepName(window, pageAfterOk());
}

// Windows creates a caret hidden, so it has to be shown explicitly, and it is positioned first so
// that it does not flash elsewhere.
void caretForFocus(platform::Window window) {
    platform::createCaret(window, menu.charWidth, caretHeight);
    placeCaret();
    platform::showCaret(window);
}

}  // namespace

void drawNameEntryScreen(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, screenWidth, screenHeight, true);
    drawMenuPanel(screenWidth, screenHeight);
    drawMenuText(60, 20, labelColour, "ENTER NEW NAME :");
    drawNameField();
    drawMenuText(60, 100, labelColour, "CHOOSE A NAME COLOR :");
    // Knobs are placed from the working copy's values, so a repaint keeps the colour chosen so
    // far.
    for (const ColourRow& row : colourRows)
        drawSlider(sliderX, row.sliderY, sliderKnobX(float(editPlayer.*row.component), 0, float(colourMax)));
    for (const ColourRow& row : colourRows) drawMenuText(colourLabelX, row.sliderY, labelColour, row.label);
    drawColourSwatch();
    drawPushButton(okButton, ButtonLook::Resting);
}

void drawNameField() {
    platform::fillRect(gdi.workDC, {4, 4, 278, 32}, black);
    // The rings shrink by one pixel a side, from (0, 0, 282, 36) to (4, 4, 278, 32), the same
    // bounds as the black area.
    for (int i = 0; i < fieldRings; ++i) drawFrameRingInWork(i, i, 282 - i, fieldHeight - i);
    platform::setBkMode(gdi.workDC, platform::BkMode::Transparent);
    platform::setTextColour(gdi.workDC, editColour());
    platform::textOut(gdi.workDC, nameX, nameY, editPlayer.name, int(std::strlen(editPlayer.name)));
    // Copying over a visible caret would leave traces when Windows next inverts it. Hide calls
    // accumulate, so this one must be matched by the show below.
    platform::hideCaret(windows.ball);
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, fieldX, fieldY, fieldWidth, fieldHeight, gdi.workDC, 0, 0, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
    platform::showCaret(windows.ball);
}

void drawColourSwatch() { fillMenuRect(swatch, editColour()); }

bool nameEntryInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmSetFocus: caretForFocus(window); return true;
    case platform::WmKillFocus: dropCaret(window); return true;
    case platform::WmPaint: paintPage(window, drawNameEntryScreen); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmKeyDown: keyPressed(wParam); return true;
    case platform::WmChar: characterTyped(window, wParam); return true;
    case platform::WmMouseMove: mouseMoved(wParam, lParam); return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
