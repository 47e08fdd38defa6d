// The game introduction: what the chosen game asks of the player, and GO! to start it.
#include "screens/game_intro.h"

#include "platform/clock.h"
#include "play/return_to_play.h"
#include "screens/ball_page.h"
#include "screens/customize.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/primitives.h"

namespace {

// Shows two lines of instructions for the game type already set in game.type and starts that game
// on a click. The painting side looks the type up in a table; the click side shows GO! pressed for
// a moment, resets the game's state and hands over to play. The game type itself is not changed
// here, so it must be chosen before the page opens.
constexpr int introWidth = 285, introHeight = 110;
constexpr platform::Colour introColour = platform::rgb(30, 100, 30);
constexpr PushButton goButton = {90, 70, 123, 75, "GO!", 16};
constexpr int clickBandBottom = 285;
constexpr std::uint32_t pressedGoMs = 200;

struct IntroLine {
    int x, y;
    const char* text;
};

struct GameIntro {
    GameType type;
    IntroLine first, second;
};

// Free play has no entry; a type missing from this table gets the panel and GO! without any text.
constexpr GameIntro gameIntros[] = {
    {GameType::TwoMinClock, {15, 10, "Make as many points as"}, {25, 35, "you can in 2 minutes!"}},
    {GameType::GameTo21, {15, 10, "Score 21 points or more"}, {25, 35, "as fast as you can!"}},
    {GameType::ConsecutiveShots, {15, 10, "Make as many shots in"}, {25, 35, "a row as you can!"}},
    {GameType::TwoPlayer, {20, 10, "Top of Scoreboard shows"}, {15, 35, "which PLAYER is shooting!"}},
};

// Scores, clock, the six settings and the shot flags back to the start of a game, then play; the design stays.
void startStandardGame() {
    game.highScoreMade = 0;
    players[0].score = players[1].score = 0;
    game.clockSeconds = 0;
    // Sets the requested diameter that the rebuild on the next line reads; in the other order the
    // ball would keep a size chosen in free play.
    restoreDefaultSettings();
    rebuildBallImages();
    // Cleared before play resumes, so a shot left unfinished in the previous game cannot count in
    // this one.
    shot.backInZone = shot.scored = shot.underWay = 0;
    returnToPlay();
}

void drawIntroLine(const IntroLine& line) { drawFontText(gdi.entryFont, line.x, line.y, introColour, line.text); }

void startGame(platform::Window window) {
    showMenuPage(MenuPage::Top);
    // Only queued, so the pressed button below is drawn before this paint is handled.
    platform::postMessage(window, platform::WmPaint, 0, 0);
    drawPushButton(goButton, ButtonLook::Pressed);
    platform::sleepMs(pressedGoMs);
    startStandardGame();
}

}  // namespace

void drawGameIntro(platform::Window window) {
    // Centres the window: 142 and 55 are half of introWidth and introHeight, rounded down, and
    // must change with them. A work area of 1920 by 1040 gives the corner 818, 465.
    platform::moveWindow(window, screen.workRight / 2 - 142, screen.workBottom / 2 - 55, introWidth, introHeight, true);
    drawMenuPanel(introWidth, introHeight);
    for (const GameIntro& intro : gameIntros) {
        if (game.type != int(intro.type)) continue;
        drawIntroLine(intro.first);
        drawIntroLine(intro.second);
    }
    drawPushButton(goButton, ButtonLook::Resting);
}

// Any click in the window starts the game.
bool gameIntroInput(platform::Window window, std::uint32_t message, platform::WParam, platform::LParam lParam) {
    switch (message) {
    case platform::WmPaint: paintPage(window, drawGameIntro); return true;
    case platform::WmEraseBkgnd: return true;
    case platform::WmLButtonUp: {
        const int y = platform::pointParamY(lParam);
        if (y > 0 && y < clickBandBottom) startGame(window);
        return true;
    }
    default: return false;
    }
}
