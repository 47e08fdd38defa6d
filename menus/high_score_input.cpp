// The input of the high-score screen: the category buttons, OK, Reset with its "Are You Sure" box, and Transfer.
#include "core/state.h"
#include "menus/boxes.h"
#include "menus/primitives.h"
#include "menus/screen_handlers.h"
#include "menus/site.h"
#include "platform/clock.h"
#include "screens/high_score_screen.h"
#include "records/high_scores.h"
#include "records/transfer.h"

namespace {

// Routes each click by menu.resetConfirm: while it is set only the confirm box is tested,
// otherwise the category row and the button row. The actions change flags in menu and post a
// paint, which is handled after they return and redraws the screen from the new state. Whatever
// changes the visible list also restarts the roll, whose two offsets are shared through
// highScoreRoll.
constexpr int confirmX = 150, confirmY = 160;
constexpr int confirmTop = 200, confirmBottom = 230;
constexpr int yesLeft = 160, yesRight = 240, noLeft = 255, noRight = 340;
constexpr int categoryTop = 20, categoryBottom = 90;
constexpr int buttonTop = 360, buttonBottom = 390, buttonWidth = 85;
constexpr PushButton okButton = {61, 360, 94, 367, "OK", 16};
constexpr PushButton resetButton = {207, 360, 230, 367, "Reset", 16};
constexpr PushButton transferButton = {353, 360, 362, 367, "Transfer", 16};
constexpr std::uint32_t pressedMs = 200;

void restartRoll() {
    highScoreRoll.revealHeight = 0;
    highScoreRoll.scrollOffset = 0;
}

// Drawn after the paint bracket, and the roll starts again from an empty band.
void paintHighScores(platform::Window window) {
    // The empty bracket marks the window as painted; without it Windows would keep asking for the
    // same paint.
    platform::PaintInfo paint;
    platform::beginPaint(window, paint);
    platform::endPaint(window, paint);
    drawHighScoreScreen(window);
    restartRoll();
    // Drawn last so that it lies over the lists, and again on each paint, since the screen drawn
    // before would cover it.
    if (menu.resetConfirm) drawConfirmBox(window, confirmX, confirmY);
}

void closeConfirmBox(platform::Window window) {
    menu.resetConfirm = 0;
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

// While the box is up only its two buttons react.
void confirmBoxClicked(platform::Window window, int x, int y) {
    if (y <= confirmTop || y >= confirmBottom) return;
    if (x > yesLeft && x < yesRight) {
        // The paint is only queued here, so it runs after the reset below and shows the default
        // lists.
        closeConfirmBox(window);
        resetHighScores();
        loadHighScores();
    } else if (x > noLeft && x < noRight) {
        closeConfirmBox(window);
    }
}

// Categories count from 1 while the array counts from 0. With both edges excluded, x 201 to 299
// picks category 2, and x 150 to 200 falls in a gap and changes nothing. The ranges do not
// overlap, so the loop needs no early exit.
void chooseCategory(platform::Window window, int x) {
    constexpr int categoryLefts[] = {50, 200, 350};   // categories 1, 2 and 3
    constexpr int categoryWidth = 100;
    for (int c = 1; c <= 3; ++c) {
        if (x <= categoryLefts[c - 1] || x >= categoryLefts[c - 1] + categoryWidth) continue;
        menu.highScoreCategory = c;
        restartRoll();
        platform::postMessage(window, platform::WmPaint, 0, 0);
    }
}

void pressOk(platform::Window window) {
    menu.topPage = 1;
    menu.highScorePage = 0;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(okButton, ButtonLook::Pressed, bitmaps.buttonR2);
    platform::sleepMs(pressedMs);
}

// Only asks: the lists stay untouched until Yes is clicked. The box is drawn at once, and the
// queued paint draws it again over the fresh screen.
void pressReset(platform::Window window) {
    menu.resetConfirm = 1;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawConfirmBox(window, confirmX, confirmY);
}

void pressTransfer(platform::Window window) {
    // Queued before the button is drawn pressed, so that after the wait the paint brings back its
    // normal look.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(transferButton, ButtonLook::Pressed, bitmaps.buttonR2);
    platform::sleepMs(pressedMs);
    // The clipboard is filled before the page is opened, so the text is there when the player
    // arrives to paste it.
    transferScores();
    openSitePage("Transfer.htm");
}

// Ties a button's picture to its action, so the clickable left edge follows the drawn one. The
// height does not: moving a button up or down means changing buttonTop and buttonBottom too.
struct PageButton {
    const PushButton* button;
    void (*press)(platform::Window);
};

constexpr PageButton pageButtons[] = {
    {&okButton, pressOk},
    {&resetButton, pressReset},
    {&transferButton, pressTransfer},
};

void pageClicked(platform::Window window, int x, int y) {
    if (y > categoryTop && y < categoryBottom) {
        chooseCategory(window, x);
        return;
    }
    if (y <= buttonTop || y >= buttonBottom) return;
    // The hit width is the same for the three buttons: OK at 61 takes x 62 to 145, Reset at 207
    // takes 208 to 291. They do not overlap, so one click presses at most one.
    for (const PageButton& page : pageButtons)
        if (x > page.button->x && x < page.button->x + buttonWidth) page.press(window);
}

void buttonReleased(platform::Window window, platform::LParam lParam) {
    menu.subPointerX = platform::pointParamX(lParam);
    menu.subPointerY = platform::pointParamY(lParam);
    // Read once per click, so the click that opens the box cannot also answer it.
    if (menu.resetConfirm)
        confirmBoxClicked(window, menu.subPointerX, menu.subPointerY);
    else
        pageClicked(window, menu.subPointerX, menu.subPointerY);
}

}  // namespace

bool highScoreScreenInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintHighScores(window); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: buttonReleased(window, lParam); return true;
    default: return false;
    }
}
