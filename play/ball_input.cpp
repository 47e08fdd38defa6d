// The player's hands on the ball in play: grab, throw, the rim refusal, the menu click, hide key, M and quit.
#include "play/ball_input.h"

#include <algorithm>
#include <cstdint>

#include "files/options_file.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "play/back_picture.h"
#include "play/compose.h"
#include "play/display.h"
#include "play/flight.h"
#include "play/play_clock.h"
#include "play/return_to_play.h"
#include "play/scoreboard.h"
#include "play/scoring.h"
#include "state/menu_state.h"
#include "state/state.h"
#include "ui/boxes.h"

namespace {

constexpr int fullScreenGrabMargin = 15;
constexpr std::uint32_t collapsePauseMs = 200;
constexpr platform::Rect hintPanelArea{0, 0, 400, 300};
constexpr int hintPanelX = 10, hintPanelY = 10;
constexpr int hintPanelWidth = 300, hintPanelHeight = 100;

void recordReleasePoint() {
    ball.releaseX = trail.x[0] + ball.grabOffset;
    ball.releaseY = screen.workBottom - (trail.y[0] + ball.grabOffset);
}

float clampSpeed(double speed) {
    const double limit = settings.maxSpeed.cur;
    return float(std::clamp(speed, -limit, limit));
}

// Pixels per millisecond over the last four sample intervals, scaled to pixels per second of flight. The current
// speeds start out as the launch speeds, so that a ball picked up from rest is not taken for one still lying there.
void launchSpeedsFromTrail() {
    const auto dt = std::int32_t(trail.tick[0] - trail.tick[4]);
    const double sx = dt == 0 ? 0.0 : double(trail.x[0] - trail.x[4]) / dt;
    const double sy = dt == 0 ? 0.0 : double(trail.y[0] - trail.y[4]) / dt;
    const double scale = double(screen.pixelsPerMetre) * physics.throwFactor;
    ball.launchVX = clampSpeed(sx * scale);
    ball.launchVY = clampSpeed(-(sy * scale));
    ball.vx = ball.launchVX;
    ball.vy = ball.launchVY;
}

void launchFromWindow() {
    ball.launchTickY = ball.launchTickX = playTick();
    ball.x = ball.launchX = float(ball.windowX);
    ball.y = ball.launchY = float(screen.workBottom - ball.windowY);
}

bool rimUnderReleasedBall() {
    const int left = ball.releaseX - ball.grabOffset;
    const int top = ball.releaseY + ball.grabOffset;
    for (int i = 1; i <= 3; ++i) {
        const ContactPoint& point = net.contact[i];
        if (left < point.x && point.x < left + ball.diameter && top - ball.diameter < point.height && point.height < top)
            return true;
    }
    return false;
}

void dropFromRestAtWindow() {
    ball.launchTickY = ball.launchTickX = playTick();
    ball.launchVX = ball.vx = 0;
    ball.launchVY = ball.vy = 0;
    ball.x = ball.launchX = float(ball.windowX);
    ball.launchY = ball.y = float(screen.workBottom - ball.windowY);
    ball.atRest = 0;
    stepFlight();
}

// The ball vanishes from the rim and falls from rest just left of the net window.
void refuseOnDesktop() {
    const int d = ball.diameter;
    platform::moveWindow(windows.ball, trail.x[0], trail.y[0], d, d, true);
    restoreUnderBall(0, 0);
    ball.windowX = screen.workRight - net.width - d;
    ball.windowY = net.contact[1].height;
    platform::setFocus(windows.ball);
    platform::moveWindow(windows.ball, 0, 0, 0, 0, true);
    sleepInPlay(collapsePauseMs);
    platform::moveWindow(windows.ball, ball.windowX, ball.windowY, d, d, true);
    saveUnderBall(0, 0);
    dropFromRestAtWindow();
}

// Over a backdrop that is not drawn again, the ball has to be taken off it before it is tossed elsewhere.
void liftBallOffBackdrop(platform::Point drawnAt) { restoreUnderBall(drawnAt.x, drawnAt.y); }

void redrawFullScreenAfterToss() {
    if (options.showShotZone) drawZoneLines();
    saveUnderBall(ball.windowX, ball.windowY);
    drawNet();
}

void refuseFullScreen(platform::Point drawnAt) {
    liftBallOffBackdrop(drawnAt);
    resetBallToCentre();
    if (options.backgroundPicture) drawPictureBackdrop();
    redrawFullScreenAfterToss();
    stepFlight();
    ball.atRest = 0;
    platform::validateRect(windows.ball, nullptr);
}

void repaintPictureBackdrop() {
    liftBallOffBackdrop({ball.windowX, ball.windowY});
    resetBallToCentre();
    drawPictureBackdrop();
    if (options.showShotZone) drawZoneLines();
    stepFlight();
    saveUnderBall(ball.windowX, ball.windowY);
    drawNet();
    ball.atRest = 0;
    platform::validateRect(windows.ball, nullptr);
}

// The window is shrunk so that it stops covering the screen, then grown again keeping the desktop as it now is.
void refreezeDesktop() {
    platform::moveWindow(windows.ball, 0, 0, 1, 1, true);
    sleepInPlay(collapsePauseMs);
    platform::captureScreenInto(windows.ball);
    platform::moveWindow(windows.ball, 0, 0, screen.workRight, screen.workBottom, true);
    resetBallToCentre();
    redrawFullScreenAfterToss();
    ball.atRest = 0;
    stepFlight();
    platform::validateRect(windows.ball, nullptr);
}

// A click anywhere in the small ball window holds the ball; the net gets a chance to repair itself meanwhile.
void grabOnDesktop() {
    ball.dragging = 1;
    ball.atRest = 0;
    platform::setFocus(windows.net);
    if (platform::getUpdateRect(windows.net, nullptr) && !ball.nearNet) drawNet();
    platform::setFocus(windows.ball);
}

// The full-screen window covers everything: only a click on or just above and left of the ball holds it.
void grabFullScreen() {
    const platform::Point cursor = platform::cursorPos();
    const int d = ball.diameter;
    if (ball.windowX - fullScreenGrabMargin < cursor.x && cursor.x < ball.windowX + d &&
        ball.windowY - fullScreenGrabMargin < cursor.y && cursor.y < ball.windowY + d) {
        ball.dragging = 1;
        ball.atRest = 0;
    }
}

void hideGame() {
    platform::moveWindow(windows.ball, 0, 0, 1, 1, true);
    platform::showWindow(windows.net, platform::ShowCommand::Hide);
    modes.hidden = 1;
}

}  // namespace

void releaseBall() {
    const platform::Point drawnAt{ball.windowX, ball.windowY};
    ball.dragging = 0;
    ball.backspin = 1;
    ball.prevWindowX = ball.windowX;
    ball.prevWindowY = ball.windowY;
    recordReleasePoint();
    launchSpeedsFromTrail();
    launchFromWindow();
    stepFlight();
    shot.touched = 0;
    ball.bounceSoundCount = 0;
    if (!rimUnderReleasedBall()) return;
    if (currentDisplay() == DisplayMode::FullScreen)
        refuseFullScreen(drawnAt);
    else
        refuseOnDesktop();
}

void resetBallToCentre() {
    ball.windowX = ball.prevWindowX = screen.workRight / 2;
    ball.windowY = ball.prevWindowY = screen.workBottom / 2;
    ball.elapsedX = ball.elapsedY = 0;
    tossBall();
}

void drawPictureBackdrop() {
    if (!backPicture()) return;
    platform::Dc window = platform::getDC(windows.ball);
    platform::Dc picture = platform::createCompatibleDC(window);
    platform::Bitmap before = platform::selectBitmap(picture, bitmaps.backPicture);
    platform::stretchBlt(window, 0, 0, screen.workRight, screen.workBottom, picture, 0, 0, bitmaps.backPictureWidth,
                         bitmaps.backPictureHeight, platform::Rop::SrcCopy);
    if (options.showMessage) {
        platform::selectBitmap(picture, bitmaps.message);
        platform::bitBlt(window, hintPanelX, hintPanelY, hintPanelWidth, hintPanelHeight, picture, 0, 0,
                         platform::Rop::SrcCopy);
    }
    platform::selectBitmap(picture, before);
    platform::deleteDC(picture);
    platform::releaseDC(windows.ball, window);
}

// A fast drag can leave the small ball window behind: the release must still reach the ball.
void grabBall() {
    if (currentDisplay() == DisplayMode::FullScreen)
        grabFullScreen();
    else
        grabOnDesktop();
    if (ball.dragging) platform::setCapture(windows.ball);
    // Picking the ball up again settles the shot still under way.
    const bool settlesShot = game.type == int(GameType::ConsecutiveShots) || game.type == int(GameType::TwoPlayer);
    if (settlesShot && shot.underWay) resolveShot();
}

// A menu opened on the hidden game's corner shows the game again, so that leaving it plays on.
void openMenu(int topPage) {
    modes.menu = 1;
    modes.hidden = 0;
    modes.hiddenForOtherProgram = 0;
    openMenuAt(topPage ? MenuPage::Top : menu.page);
    platform::postMessage(windows.ball, platform::WmPaint, 0, 0);
    platform::showWindow(windows.net, platform::ShowCommand::Hide);
}

bool isHideKey(char typed) {
    const char key = options.hideKey;
    if (typed == key) return true;
    if (typed >= 'a' && typed <= 'z') return char(typed - 'a' + 'A') == key;
    if (typed >= 'A' && typed <= 'Z') return char(typed - 'A' + 'a') == key;
    return false;
}

void hideKeyTyped(char typed) {
    if (isHideKey(typed)) {
        modes.hiddenForOtherProgram = 0;
        if (modes.hidden) {
            modes.hidden = 0;
            returnToPlay();
        } else {
            hideGame();
        }
    }
}

void otherProgramFullScreen(bool covering) {
    if (covering && !modes.hidden && !modes.menu) {
        hideGame();
        modes.hiddenForOtherProgram = 1;
    } else if (!covering && modes.hiddenForOtherProgram) {
        modes.hiddenForOtherProgram = 0;
        modes.hidden = 0;
        returnToPlay();
    }
}

void toggleHintPanel() {
    options.showMessage = options.showMessage ? 0 : 1;
    platform::invalidateRect(windows.ball, &hintPanelArea, true);
}

void quitGame() { platform::postMessage(windows.ball, platform::WmClose, 0, 0); }

// Every end goes through a close, whoever asks for it: the player, another program or the desktop. The
// window's destruction has to reach play's handler, which ends the main loop.
void closeGame() {
    if (!saveOptions(false)) showOptionsNotSaved();
    modes.menu = 0;
    platform::defWindowProc(windows.ball, platform::WmClose, 0, 0);
}

void repaintBallWindow() {
    if (modes.hidden) {
        // Nothing of a hidden game shows; an unanswered request would wake the main loop for ever.
        platform::validateRect(windows.ball, nullptr);
        return;
    }
    if (options.backgroundPicture) repaintPictureBackdrop();
    if (options.freezeBackground && !options.backgroundPicture) refreezeDesktop();
}
