// The high-score screen: the black page with its category buttons, the chosen list rolling through a band, OK,
// Reset with its "Are You Sure" box, and Transfer.
#include "screens/high_score_screen.h"

#include <cstring>
#include <string>

#include "files/high_scores.h"
#include "files/site.h"
#include "files/transfer.h"
#include "platform/clock.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/boxes.h"
#include "ui/menu_pictures.h"
#include "ui/menu_text.h"
#include "ui/primitives.h"

namespace {

using platform::rgb;

constexpr int pageWidth = 500, pageHeight = 400, workSize = 500;
constexpr platform::Colour black = rgb(0, 0, 0);
constexpr platform::Colour otherCaptionColour = rgb(100, 100, 100);
constexpr platform::Colour noteColour = rgb(176, 30, 55);
// The button picture holds two faces side by side: the resting one is read from x 0 and the chosen
// one from x 100.
constexpr int categoryFaceWidth = 100, categoryFaceHeight = 70, chosenFaceX = 100;
constexpr int captionHeight = 17, captionWeight = 600;
// Centred on the page, as 85 + 330 + 85 is 500. The idle tick's lamps fill the 80 pixels on either
// side, from 5 to 85 and from 415 to 495.
constexpr int titleX = 85, titleY = 100, titleWidth = 330, titleHeight = 90;
constexpr int firstRowY = 40, rowStep = 40;
// The band leaves the five frame pixels free on both sides and ends 10 above the buttons at y 360.
constexpr int bandLeft = 5, bandWidth = 490, bandBottom = 350;
constexpr int categoryCount = 3;
constexpr int confirmX = 150, confirmY = 160;
constexpr int browserWarningX = 134, browserWarningY = 170;
constexpr int confirmTop = 200, confirmBottom = 230;
constexpr int yesLeft = 160, yesRight = 240, noLeft = 255, noRight = 340;
constexpr std::uint32_t pressedMs = 200;

// One category: its button, its two-word caption, the note above its list and the list itself. The
// list is pointed to, not copied, so a redraw after a reload shows the new entries.
struct Category {
    int buttonX;
    int firstX, secondX;
    const char* first;
    const char* second;
    const char* note;
    int noteX;
    const PlayerRecord* list;
};

// The order matters: menu.highScoreCategory counts these rows from 1. The buttons are 100 wide and
// start 150 apart, so a click can hit only one.
const Category categories[categoryCount] = {
    {50, 78, 78, "2 Min", "Clock", "Buttons at top change catagory", 150, clockHighScores},
    {200, 228, 228, "Game", "To 21", "Only Standad Games Record High Scores", 125, gameTo21HighScores},
    {350, 375, 371, "Shots", "in Row", "Don't forget to Transfer high scores to website", 100, consecutiveHighScores},
};
constexpr int categoryButtonY = 20, firstLineY = 40, secondLineY = 50;

constexpr PushButton okButton = {61, 360, 94, 367, "OK", 16};
constexpr PushButton resetButton = {207, 360, 230, 367, "Reset", 16};
constexpr PushButton transferButton = {353, 360, 362, 367, "Transfer", 16};

// Null for a number outside 1 to 3, such as the 4 that nextCategory passes through; the page then
// has no chosen button and no list.
const Category* currentCategory() {
    const int c = menu.highScoreCategory;
    return c >= 1 && c <= categoryCount ? &categories[c - 1] : nullptr;
}

void drawCategoryCaption(const Category& category, platform::Colour colour) {
    drawCourierText(category.firstX, firstLineY, colour, category.first, captionHeight, captionWeight, false);
    drawCourierText(category.secondX, secondLineY, colour, category.second, captionHeight, captionWeight, false);
}

void drawCategoryButton(const Category& category) {
    // Compares addresses, so the argument must be an element of categories itself; a copy would
    // never count as chosen.
    const bool chosen = &category == currentCategory();
    copyPictureToMenu(bitmaps.buttonOv, chosen ? chosenFaceX : 0, categoryFaceWidth, categoryFaceHeight,
                      category.buttonX, categoryButtonY);
    drawCategoryCaption(category, otherCaptionColour);
}

void clearPageAndWork(platform::Window window) {
    platform::Dc dc = platform::getDC(window);
    platform::fillRect(dc, {0, 0, pageWidth, pageHeight}, black);
    platform::releaseDC(window, dc);
    // The bitmap must be selected before the fill, which acts on whatever the work DC holds. The
    // clearing also removes the previous list, over which the new text would otherwise be written.
    platform::selectBitmap(gdi.workDC, gdi.workBitmap);
    platform::fillRect(gdi.workDC, {0, 0, workSize, workSize}, black);
}

// Written at row 0 of the work buffer, above the first entry at 40, so it is the first thing to
// roll into view. The earlier font is put back so the small one doesn't stay in the shared DC.
void writeNote(const Category& category) {
    platform::Font previous = platform::selectFont(gdi.workDC, gdi.smallFont);
    platform::setBkMode(gdi.workDC, platform::BkMode::Transparent);
    platform::setTextColour(gdi.workDC, noteColour);
    platform::textOut(gdi.workDC, category.noteX, 0, category.note, int(std::strlen(category.note)));
    platform::selectFont(gdi.workDC, previous);
}

// Seconds as minutes and seconds, the colon fixed at x 415 and the minutes growing leftwards.
void writeMinutesAndSeconds(int seconds, int y, platform::Colour colour) {
    // 125 seconds give 2 and 5: "2" at 400, the colon at 415, "0" at 430 and "5" at 445. With 600
    // seconds the minutes are "10" and start at 385, one 15-pixel digit further left.
    const int minutes = seconds / 60, rest = seconds % 60;
    drawWorkText(415, y, colour, ":");
    if (rest == 0) {
        drawWorkText(430, y, colour, "00");
    } else if (rest < 10) {
        drawWorkText(430, y, colour, "0");
        drawWorkText(445, y, colour, std::to_string(rest).c_str());
    } else {
        drawWorkText(430, y, colour, std::to_string(rest).c_str());
    }
    drawWorkText(minutes < 10 ? 400 : 385, y, colour, std::to_string(minutes).c_str());
}

void writeEntry(const Category& category, int i) {
    const PlayerRecord& entry = category.list[i];
    const platform::Colour colour = rgb(entry.red, entry.green, entry.blue);
    const int y = firstRowY + rowStep * i;
    drawWorkText(10, y, colour, entry.name);
    // Only this list keeps seconds in score; the other two show it as a plain number.
    if (category.list == gameTo21HighScores)
        writeMinutesAndSeconds(entry.score, y, colour);
    else
        drawWorkText(390, y, colour, std::to_string(entry.score).c_str());
    // A freshly composed list has to roll from its top row, whatever offset the previous one had
    // reached.
    highScoreRoll.scrollOffset = 0;
}

// Repeats the chosen button's caption in the other colour over the grey one, then fills the work
// buffer. The rows become visible only as scrollHighScores copies them to the window.
void composeList(const Category& category) {
    drawCategoryCaption(category, restingCaptionColour);
    writeNote(category);
    for (int i = 0; i < highScoreCount; ++i) writeEntry(category, i);
}

// From 3 the number goes to 4, which draws the page without a list, and then to 1, which draws it
// again with the first category.
void nextCategory(platform::Window window) {
    highScoreRoll = {};
    ++menu.highScoreCategory;
    drawHighScoreScreen(window);
    if (menu.highScoreCategory <= categoryCount) return;
    menu.highScoreCategory = 1;
    drawHighScoreScreen(window);
}

void restartRoll() {
    highScoreRoll.revealHeight = 0;
    highScoreRoll.scrollOffset = 0;
}

// Drawn after the paint bracket, and the roll starts again from an empty band.
void paintHighScores(platform::Window window) {
    platform::PaintInfo paint;
    // The empty bracket tells Windows the window is up to date, which stops further paint
    // requests. The drawing then uses DCs from getDC, which aren't clipped to the update region,
    // so a posted paint message also redraws the full page.
    platform::beginPaint(window, paint);
    platform::endPaint(window, paint);
    drawHighScoreScreen(window);
    restartRoll();
    // Comes last because the page has just been drawn over the box.
    if (menu.overlay == MenuOverlay::ResetConfirm) drawConfirmBox(window, confirmX, confirmY);
}

void closeConfirmBox(platform::Window window) {
    // Cleared before the paint is posted, or that paint would draw the box again.
    menu.overlay = MenuOverlay::None;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

// While the box is up only its two buttons react.
void confirmBoxClicked(platform::Window window, int x, int y) {
    if (y <= confirmTop || y >= confirmBottom) return;
    if (x > yesLeft && x < yesRight) {
        closeConfirmBox(window);
        const bool written = resetHighScores();
        // Loading stands first in the condition so that the lists are read again even when the
        // reset couldn't be written. With the operands swapped, a failed write would skip the
        // reload.
        if (!loadHighScores() || !written) showFileNotWritten();
    } else if (x > noLeft && x < noRight) {
        closeConfirmBox(window);
    }
}

void chooseCategory(platform::Window window, int x) {
    for (int c = 1; c <= categoryCount; ++c) {
        const int left = categories[c - 1].buttonX;
        // The edges don't count: the button at 50 reacts from 51 to 149. A click between buttons
        // changes nothing.
        if (x <= left || x >= left + categoryFaceWidth) continue;
        menu.highScoreCategory = c;
        restartRoll();
        platform::postMessage(window, platform::WmPaint, 0, 0);
    }
}

// The page is switched first, which also stops the roll, as the idle tick runs it only on
// MenuPage::HighScores. The pressed button stays visible during the sleep, before the posted paint
// is handled.
void pressOk(platform::Window window) {
    showMenuPage(MenuPage::Top);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(okButton, ButtonLook::Pressed, bitmaps.buttonR2);
    platform::sleepMs(pressedMs);
}

// The overlay value stops the roll and the lamps and sends later clicks to the box. The box is
// drawn at once, and again by the posted paint, which first covers it with the page.
void pressReset(platform::Window window) {
    menu.overlay = MenuOverlay::ResetConfirm;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawConfirmBox(window, confirmX, confirmY);
}

void pressTransfer(platform::Window window) {
    // This paint later puts the button back to its resting look.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(transferButton, ButtonLook::Pressed, bitmaps.buttonR2);
    platform::sleepMs(pressedMs);
    transferScores();
    if (!openSitePage("Transfer.htm")) showBrowserWarning(window, browserWarningX, browserWarningY);
}

struct PageButton {
    const PushButton* button;
    void (*press)(platform::Window);
};

// Both the drawing and the click test walk this table, so a button added here is drawn and reacts
// without further code.
constexpr PageButton pageButtons[] = {
    {&okButton, pressOk},
    {&resetButton, pressReset},
    {&transferButton, pressTransfer},
};

void pageClicked(platform::Window window, int x, int y) {
    // A click in the category rows ends here even if it falls between two buttons.
    if (y > categoryButtonY && y < categoryButtonY + categoryFaceHeight) {
        chooseCategory(window, x);
        return;
    }
    for (const PageButton& page : pageButtons)
        if (onPushButton(*page.button, x, y)) page.press(window);
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    if (menu.overlay == MenuOverlay::ResetConfirm)
        confirmBoxClicked(window, menu.subPointerX, menu.subPointerY);
    else
        pageClicked(window, menu.subPointerX, menu.subPointerY);
}

}  // namespace

// The order counts: clearing blackens the whole page and the work buffer, so it precedes
// everything drawn, and the list is composed only after that.
void drawHighScoreScreen(platform::Window window) {
    platform::moveWindow(window, screen.workRight / 2 - pageWidth / 2, screen.workBottom / 2 - pageHeight / 2,
                         pageWidth, pageHeight, true);
    clearPageAndWork(window);
    // Five rings, each one pixel further in, make the border that bandLeft keeps clear of.
    for (int i = 0; i < 5; ++i) drawFrameRing(i, i, pageWidth - i, pageHeight - i);
    for (const Category& category : categories) drawCategoryButton(category);
    for (const PageButton& page : pageButtons) drawPushButton(*page.button, ButtonLook::Resting, bitmaps.buttonR2);
    copyPictureToMenu(bitmaps.highScoreTitle, 0, titleWidth, titleHeight, titleX, titleY);
    if (const Category* category = currentCategory()) composeList(*category);
    drawHighScoreStars();
}

// First the band grows upwards from y 350: step 40 copies 40 rows to y 310. From step 151 on the
// height is cut back to 150 after each copy and the offset moves instead, so the list rolls up one
// row a step. At offset 451, after 601 steps, the next category follows.
void scrollHighScores(platform::Window window) {
    HighScoreRollRecord& roll = highScoreRoll;
    ++roll.revealHeight;
    platform::Dc dc = platform::getDC(window);
    platform::bitBlt(dc, bandLeft, bandBottom - roll.revealHeight, bandWidth, roll.revealHeight, gdi.workDC, bandLeft,
                     roll.scrollOffset, platform::Rop::SrcCopy);
    platform::releaseDC(window, dc);
    // Tested after the copy, so while rolling each step copies 151 rows, from y 199 to 349.
    roll.scrolling = roll.revealHeight > highScoreBandHeight ? 1 : 0;
    if (roll.scrolling) roll.revealHeight = highScoreBandHeight;
    if (roll.scrolling) ++roll.scrollOffset;
    if (roll.scrollOffset > highScoreLastOffset) nextCategory(window);
}

void drawHighScoreStars() {
    struct Star {
        int x, y;
        platform::Colour colour;
    };
    // All stars lie at y 80 or above, or at 380 or below, so the rolling band never wipes them and
    // they need drawing only with the page.
    static constexpr Star stars[] = {
        {10, 10, rgb(200, 200, 255)},  {60, 20, rgb(150, 150, 255)},  {20, 80, rgb(150, 200, 255)},
        {150, 10, rgb(150, 150, 255)}, {300, 60, rgb(155, 155, 255)}, {470, 60, rgb(150, 150, 255)},
        {400, 10, rgb(125, 125, 255)}, {450, 20, rgb(200, 200, 255)}, {10, 380, rgb(150, 150, 255)},
        {50, 390, rgb(125, 125, 255)}, {100, 385, rgb(200, 200, 255)}, {410, 380, rgb(150, 150, 255)},
        {450, 390, rgb(125, 125, 255)}, {470, 385, rgb(200, 200, 255)},
    };
    platform::Dc dc = platform::getDC(windows.ball);
    for (const Star& star : stars) platform::setPixel(dc, star.x, star.y, star.colour);
    platform::releaseDC(windows.ball, dc);
}

bool highScoreScreenInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintHighScores(window); return true;
    // The page fills its own background in clearPageAndWork, so the system's erase is turned down.
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
