// The one-player name confirmation, the page with both names, and the start of a new name.
#include "screens/player_names.h"

#include <cstring>

#include "files/high_scores.h"
#include "platform/clock.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/primitives.h"

namespace {

// Draws the two pages that show player names and answers clicks on them, leading on to name entry
// or to the game introduction. Each input routine paints through its page's draw routine and tests
// a released left button against that page's buttons. Both ways out switch the menu page before
// they post a paint, so the message finds the new page in place. A name change hands over through
// the shared edit record and the menu's caret fields.
constexpr std::uint32_t pageShownMs = 100, pressedOkMs = 200;
constexpr platform::Colour holderColour = platform::rgb(12, 12, 192);

constexpr int namePageWidth = 240, namePageHeight = 180;
constexpr PushButton namePageOk = {35, 140, 68, 145, "OK", 16};
constexpr PushButton namePageChange = {130, 140, 143, 145, "Change", 16};
// The click test takes the lower edge as a separate argument; one value serves both buttons
// because they share the row at y 140.
constexpr int namePageButtonBottom = 172;

constexpr int bothPageWidth = 310, bothPageHeight = 195;
// Player 2's block is player 1's moved down by 60: heading 20 to 80, name 50 to 110, button 45 to
// 105. Moving a button means moving its drawn text as well.
constexpr PushButton changeFirst = {210, 45, 223, 50, "Change", 16};
constexpr PushButton changeSecond = {210, 105, 223, 110, "Change", 16};
constexpr PushButton bothPageOk = {110, 150, 143, 155, "OK", 16};
constexpr int changeFirstBottom = 80, changeSecondBottom = 135, bothPageOkBottom = 180;

platform::Colour colourOf(const PlayerRecord& player) { return platform::rgb(player.red, player.green, player.blue); }

// The holder of the best score of the list the chosen game type records into.
const PlayerRecord* bestOfCurrentType() {
    switch (GameType(game.type)) {
    case GameType::TwoMinClock: return &clockHighScores[0];
    case GameType::GameTo21: return &gameTo21HighScores[0];
    case GameType::ConsecutiveShots: return &consecutiveHighScores[0];
    // Free play and two-player games have no list here; the caller then leaves the line under its
    // heading empty.
    default: return nullptr;
    }
}

void keepPointer(platform::LParam lParam, int& x, int& y) {
    x = platform::pointParamX(lParam);
    y = platform::pointParamY(lParam);
}

void openIntroduction(platform::Window window, const PushButton& ok) {
    showMenuPage(MenuPage::GameIntro);
    drawPushButton(ok, ButtonLook::Pressed);
    // Holds the pressed look for 200 ms; the paint is posted only afterwards, so the introduction
    // cannot cover the button sooner.
    platform::sleepMs(pressedOkMs);
    platform::postMessage(window, platform::WmPaint, 0, 0);
}

void changeFromBothPage(platform::Window window, int player) {
    // Players count from 1 and the array from 0, so player must be 1 or 2. The colour is copied
    // here because beginNameEntry blanks only the name and leaves the edit record's colour alone.
    const PlayerRecord& from = players[player - 1];
    editPlayer.red = from.red;
    editPlayer.green = from.green;
    editPlayer.blue = from.blue;
    beginNameEntry(window, player);
}

}  // namespace

void beginNameEntry(platform::Window window, int player) {
    showMenuPage(MenuPage::NameEntry);
    platform::postMessage(window, platform::WmPaint, 0, 0);
    game.currentPlayer = player;
    // Twenty blanks and a zero at index 20 give the padded form of PlayerRecord, with nothing left
    // of an earlier name.
    std::memset(editPlayer.name, ' ', sizeof editPlayer.name - 1);
    editPlayer.name[sizeof editPlayer.name - 1] = '\0';
    // Must come before the metrics are read, or the width would belong to whatever font the work
    // context held last.
    platform::selectFont(gdi.workDC, gdi.entryFont);
    menu.charWidth = platform::textMetrics(gdi.workDC).averageCharWidth;
    menu.caretIndex = 0;
    platform::sleepMs(pageShownMs);
    platform::postMessage(window, platform::WmSetFocus, 0, 0);
}

// Player 2 confirms nothing here, so the page then shows only its buttons.
void drawPlayerNamePage(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, namePageWidth, namePageHeight, true);
    drawMenuPanel(namePageWidth, namePageHeight);
    if (game.currentPlayer == 1) {
        drawMenuText(15, 20, labelColour, "CURRENT PLAYER NAME IS:");
        drawMenuText(15, 50, colourOf(players[0]), players[0].name);
        drawMenuText(15, 80, labelColour, "HIGHEST SCORE BELONGS TO:");
        if (const PlayerRecord* best = bestOfCurrentType()) drawMenuText(15, 110, holderColour, best->name);
    }
    drawPushButton(namePageOk, ButtonLook::Resting);
    drawPushButton(namePageChange, ButtonLook::Resting);
}

void drawTwoPlayerNamesPage(platform::Window window) {
    platform::moveWindow(window, menu.windowX, menu.windowY, bothPageWidth, bothPageHeight, true);
    drawMenuPanel(bothPageWidth, bothPageHeight);
    drawMenuText(15, 50, colourOf(players[0]), players[0].name);
    drawMenuText(15, 20, labelColour, "CURRENT PLAYER 1 NAME IS:");
    drawPushButton(changeFirst, ButtonLook::Resting);
    drawMenuText(15, 80, labelColour, "CURRENT PLAYER 2 NAME IS:");
    drawMenuText(15, 110, colourOf(players[1]), players[1].name);
    drawPushButton(changeSecond, ButtonLook::Resting);
    drawPushButton(bothPageOk, ButtonLook::Resting);
}

// Change always edits player 1 here, even in a two-player game.
bool playerNamePageInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawPlayerNamePage); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp:
        keepPointer(lParam, menu.pointerX, menu.pointerY);
        if (onPushButton(namePageChange, menu.pointerX, menu.pointerY, namePageButtonBottom))
            beginNameEntry(window, 1);
        else if (onPushButton(namePageOk, menu.pointerX, menu.pointerY, namePageButtonBottom))
            openIntroduction(window, namePageOk);
        // A release that misses both buttons is taken too, and changes nothing but the kept
        // pointer.
        return true;
    default: return false;
    }
}

bool twoPlayerNamesInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawTwoPlayerNamesPage); return true;
    // Taken without drawing, so no background is wiped in before the page paints its own panel.
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp:
        keepPointer(lParam, menu.subPointerX, menu.subPointerY);
        if (onPushButton(changeFirst, menu.subPointerX, menu.subPointerY, changeFirstBottom))
            changeFromBothPage(window, 1);
        else if (onPushButton(changeSecond, menu.subPointerX, menu.subPointerY, changeSecondBottom))
            changeFromBothPage(window, 2);
        else if (onPushButton(bothPageOk, menu.subPointerX, menu.subPointerY, bothPageOkBottom))
            openIntroduction(window, bothPageOk);
        return true;
    default: return false;
    }
}
