// The screen that ends a game: the result, the congratulation or the winner, and the click back into play.
#include "screens/game_over.h"

#include "platform/clock.h"
#include "play/return_to_play.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/primitives.h"

namespace {

constexpr int screenWidth = 280, screenHeight = 150;
constexpr PushButton okButton = {90, 110, 123, 115, "OK", 16};
constexpr int clickBandBottom = 285;
constexpr std::uint32_t pressedOkMs = 200;
constexpr platform::Colour gameOverColour = platform::rgb(255, 0, 255);
constexpr platform::Colour messageColour = platform::rgb(30, 100, 30);
constexpr platform::Colour winnerColour = platform::rgb(150, 0, 0);

bool isType(GameType type) { return game.type == int(type); }
// A consecutive-shots game ends only by entering the list, so it gets the congratulation alone.
bool endsWithGameOver() {
    return isType(GameType::TwoMinClock) || isType(GameType::GameTo21) || isType(GameType::TwoPlayer);
}
bool madeHighScore() { return game.highScoreMade == 1; }
bool isTwoPlayer() { return isType(GameType::TwoPlayer); }

// The game ends only when one player reached the limit, so the scores are never equal here.
const char* winnerName() { return players[0].score > players[1].score ? players[0].name : players[1].name; }

struct GameOverLine {
    int x, y;
    platform::Font GdiRecord::*font;
    platform::Colour colour;
    const char* text;   // null: the winner's name
    bool (*shown)();
};

constexpr GameOverLine gameOverLines[] = {
    {40, 10, &GdiRecord::headlineFont, gameOverColour, "GAME OVER!", endsWithGameOver},
    {10, 50, &GdiRecord::entryFont, messageColour, "Congradulations you made", madeHighScore},
    {25, 70, &GdiRecord::entryFont, messageColour, "The HIGH SCORE list!", madeHighScore},
    {10, 50, &GdiRecord::entryFont, messageColour, "And the WINNER IS...", isTwoPlayer},
    {10, 70, &GdiRecord::entryFont, winnerColour, nullptr, isTwoPlayer},
};

// Cleared only when the screen closes, so that a repaint before the click shows the same result.
void clearResults() {
    game.highScoreMade = 0;
    game.clockSeconds = 0;
    players[0].score = 0;
    players[1].score = 0;
}

void closeGameOver(platform::Window window) {
    showMenuPage(MenuPage::Top);
    game.overPending = 0;
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(okButton, ButtonLook::Pressed);
    platform::setCursor(platform::loadArrowCursor());
    platform::sleepMs(pressedOkMs);
    if (!isType(GameType::ConsecutiveShots)) game.type = int(GameType::Free);
    clearResults();
    returnToPlay();
}

}  // namespace

void drawGameOverScreen(platform::Window window) {
    platform::moveWindow(window, screen.workRight / 2 - screenWidth / 2, screen.workBottom / 2 - screenHeight / 2,
                         screenWidth, screenHeight, true);
    drawMenuPanel(screenWidth, screenHeight);
    for (const GameOverLine& line : gameOverLines)
        if (line.shown()) drawFontText(gdi.*line.font, line.x, line.y, line.colour, line.text ? line.text : winnerName());
    drawPushButton(okButton, ButtonLook::Resting);
}

bool gameOverInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmSetCursor: platform::setCursor(platform::loadArrowCursor()); return true;
    case platform::WmPaint: paintPage(window, drawGameOverScreen); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: {
        const int y = platform::pointParamY(lParam);
        if (y > 0 && y < clickBandBottom) closeGameOver(window);
        return true;
    }
    default: return false;
    }
}
