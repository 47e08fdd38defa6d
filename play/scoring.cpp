// The rules: what a basket is worth, which shots count, and how each game type ends.
#include "play/scoring.h"

#include "files/high_scores.h"
#include "platform/window.h"
#include "play/game_sound.h"
#include "play/play_clock.h"
#include "play/scoreboard.h"
#include "play/ticker.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/menu_text.h"

namespace {

constexpr int allNetMessage = 12;
constexpr int oneAwayMessage = 13;
constexpr int clockGameSeconds = 120;
constexpr int clockGameGraceSeconds = 125;   // a shot in the air at the two-minute mark may still score
constexpr int gameTo21Points = 21;
constexpr int gameTo21ListedBelow = 600;
constexpr int gameTo21LongestSeconds = 1200;
constexpr int shortestListedRun = 3;
constexpr int consecutiveReach = 240;
constexpr Tick cheerMs = 2800;   // the length of the CHEER sound
constexpr int twoPlayerReach = 250;

bool isType(GameType type) { return game.type == int(type); }

void recordHighScore() {
    if (!insertHighScore(game.type, players[0])) showFileNotWritten();
}

// The release point decides, with the diameter added as where the zone lines are drawn.
bool releasedInZone() {
    return screen.workBottom - ball.releaseY > zone.top && ball.releaseX < zone.limitX + ball.diameter;
}

int basketValue() {
    return ball.releaseX <= zone.threePointX + ball.diameter ? 3 : 2;
}

// The game-over screen itself is drawn by the menu window, which the posted repaint brings up.
void endGame() {
    modes.menu = 1;
    openMenuAt(MenuPage::GameOver);
    platform::postMessage(windows.ball, platform::WmPaint, 0, 0);
    platform::showWindow(windows.net, platform::ShowCommand::Hide);
    game.overPending = 1;
}

void clearShotFlags() {
    shot.backInZone = 0;
    shot.scored = 0;
    shot.underWay = 0;
}

bool clockGameOver() {
    if (game.clockSeconds <= clockGameSeconds) return false;
    bool shotSettled = ball.vx == 0.0f || ball.dragging == 1;
    return shotSettled || game.clockSeconds > clockGameGraceSeconds;
}

bool gameTo21Over() { return players[0].score >= gameTo21Points || game.clockSeconds > gameTo21LongestSeconds; }

// The timed games end in the frame in which their end check first holds.
bool timedGameOver() {
    return (isType(GameType::TwoMinClock) && clockGameOver()) || (isType(GameType::GameTo21) && gameTo21Over());
}

void scoreBasketForPoints() {
    if (!releasedInZone()) return;
    int value = basketValue();
    players[0].score += value;
    drawScoreboard();
    if (value != 3 || shot.touched != 0) return;
    if (!isType(GameType::Free)) playGameSound("CHEER");
    ball.bounceSoundCount = 3;   // the falling ball's bounces stay silent under the cheer
    tickerStep(allNetMessage);
    // The whistle of this frame would cut the cheer off.
    if (options.sound == 1 && !isType(GameType::Free) && timedGameOver()) sleepInPlay(cheerMs);
}

// A broken run that does not enter the list simply starts a new one.
void breakRun() {
    if (players[0].score >= shortestListedRun) {
        recordHighScore();
        if (game.highScoreMade == 1) {
            playGameSound("WHISTLE");
            endGame();
        }
    }
    players[0].score = 0;
    drawScoreboard();
}

void resolveConsecutiveShot() {
    if (shot.scored == 1 && releasedInZone()) {
        players[0].score += 1;
        drawScoreboard();
        if (consecutiveHighScores[0].score == players[0].score + 1) tickerStep(oneAwayMessage);
    } else {
        breakRun();
    }
    clearShotFlags();
}

// The scorer keeps the ball; a miss passes it.
void resolveTwoPlayerShot() {
    if (shot.scored == 1 && releasedInZone()) {
        players[game.currentPlayer == 1 ? 0 : 1].score += basketValue();
        if (players[0].score >= game.targetScore || players[1].score >= game.targetScore) {
            playGameSound("WHISTLE");
            endGame();
        }
    } else {
        game.currentPlayer = game.currentPlayer == 1 ? 2 : 1;
    }
    drawScoreboard();
    clearShotFlags();
}

void checkClockGameEnd() {
    if (!clockGameOver()) return;
    playGameSound("WHISTLE");
    game.clockSeconds = 0;
    recordHighScore();
    endGame();
}

// The result of GAME TO 21 is the time taken.
void checkGameTo21End() {
    if (!gameTo21Over()) return;
    playGameSound("WHISTLE");
    players[0].score = game.clockSeconds;
    if (game.clockSeconds < gameTo21ListedBelow) recordHighScore();
    endGame();
}

// A shot counts as under way only once the ball came back into the zone and then went far right.
void trackShot(int reach) {
    bool inZone = ball.windowY > zone.top && ball.windowX < zone.limitX;
    if (inZone && shot.backInZone == 0) {
        if (shot.underWay == 1) resolveShot();
        clearShotFlags();
        shot.backInZone = 1;
    }
    if (ball.windowX > screen.workRight - reach && shot.backInZone == 1) {
        shot.underWay = 1;
        shot.backInZone = 0;
    }
    if (shot.scored == 1) resolveShot();
}

}  // namespace

void resolveShot() {
    if (isType(GameType::ConsecutiveShots)) resolveConsecutiveShot();
    else if (isType(GameType::TwoPlayer)) resolveTwoPlayerShot();
    else scoreBasketForPoints();
}


void checkGameEnd() {
    if (isType(GameType::TwoMinClock)) checkClockGameEnd();
    else if (isType(GameType::GameTo21)) checkGameTo21End();
    else if (isType(GameType::ConsecutiveShots)) trackShot(consecutiveReach);
    else if (isType(GameType::TwoPlayer)) trackShot(twoPlayerReach);
}
