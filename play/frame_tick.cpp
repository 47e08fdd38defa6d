// The play-mode frame: clock, ball, zone marks, spin, ticker, game end, net repair, pacing.
#include "play/frame_tick.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "play/compose.h"
#include "play/display.h"
#include "play/flight.h"
#include "play/net_geometry.h"
#include "play/play_clock.h"
#include "play/scoreboard.h"
#include "play/scoring.h"
#include "play/ticker.h"
#include "state/state.h"

namespace {

constexpr Tick frameLengthMs = 15;
constexpr Tick clockSecondMs = 1000;
constexpr Tick tickerStepMs = 50;
constexpr std::uint32_t ballRepaintPauseMs = 60;
constexpr int nearNetDragMargin = 13;

void countClockSecond(Tick frameStart) {
    if (frameStart - game.lastClockTick < clockSecondMs) return;
    game.lastClockTick = playTick();
    if (game.type != int(GameType::TwoMinClock) && game.type != int(GameType::GameTo21)) return;
    ++game.clockSeconds;
    clockDigitsUpdate();
}

void pinBallWindowToWorkArea() {
    if (ball.windowX < 0) ball.windowX = 0;
    if (ball.windowY < 0) ball.windowY = 0;
    if (ball.windowX > screen.workRight - ball.diameter) ball.windowX = screen.workRight - ball.diameter;
    if (ball.windowY > screen.workBottom - ball.diameter) ball.windowY = screen.workBottom - ball.diameter;
}

void shiftTrail() {
    for (int i = 3; i >= 0; --i) {
        trail.x[i + 1] = trail.x[i];
        trail.y[i + 1] = trail.y[i];
        trail.tick[i + 1] = trail.tick[i];
    }
}

bool heldBallNearNet() {
    const int d = ball.diameter;
    const int height = screen.workBottom - ball.windowY;
    return ball.windowX + d > screen.workRight - net.width - nearNetDragMargin &&
           height - d < net.elevation + net.height + nearNetDragMargin && height > net.elevation - nearNetDragMargin;
}

void followMouse() {
    ball.prevWindowX = ball.windowX;
    ball.prevWindowY = ball.windowY;
    const platform::Point cursor = platform::cursorPos();
    shiftTrail();
    ball.windowX = cursor.x - ball.grabOffset;
    ball.windowY = cursor.y - ball.grabOffset;
    pinBallWindowToWorkArea();
    trail.x[0] = ball.windowX;
    trail.y[0] = ball.windowY;
    trail.tick[0] = playTick();
    ball.nearNet = heldBallNearNet() ? 1 : 0;
}

void copyBarOntoBall(platform::Dc bar, int x, int y, int width, int height) {
    platform::bitBlt(gdi.composeDC, compose.ballX + x, compose.ballY + y, width, height, bar, 0, 0,
                     platform::Rop::SrcCopy);
}

void markVerticalLine(int lineX, platform::Bitmap bar) {
    const int d = ball.diameter, w = zone.lineWidth;
    if (!(lineX < ball.windowX && ball.windowX < lineX + d - w && ball.windowY > zone.top)) return;
    platform::selectBitmap(gdi.zoneBarVDC, bar);
    copyBarOntoBall(gdi.zoneBarVDC, lineX + d - ball.windowX - w, 0, w, d);
}

// The lines themselves are never drawn over the live desktop: they show only on the held ball.
void markShotZoneOnBall() {
    const int d = ball.diameter, w = zone.lineWidth;
    if (zone.top < ball.windowY && ball.windowY < zone.top + d - w && ball.windowX < zone.limitX + d)
        copyBarOntoBall(gdi.zoneBarHDC, 0, zone.top + d - ball.windowY - w, d, w);
    markVerticalLine(zone.threePointX, gdi.blueBarV);
    markVerticalLine(zone.limitX, gdi.redBarV);
}

void moveBall() {
    if (ball.dragging)
        followMouse();
    else
        stepFlight();
    composeMove();
    drawBallIntoBuffer();
    if (ball.dragging) markShotZoneOnBall();
    presentBuffer();
}

// The first request after the ball came to rest is the one its last move left: it is only acknowledged.
void repairRestingBall() {
    if (!platform::getUpdateRect(windows.ball, nullptr)) return;
    if (!ball.restRefreshArmed) {
        platform::moveWindow(windows.ball, 0, 0, 0, 0, true);
        sleepInPlay(ballRepaintPauseMs);
        platform::moveWindow(windows.ball, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
        saveUnderBall(0, 0);
        drawBallDirect();
    }
    ball.restRefreshArmed = 0;
    platform::validateRect(windows.ball, nullptr);
}

Tick spinInterval() { return Tick(ball.diameter * 40 / 51); }

bool spinOwed() { return std::abs(int(ball.x - ball.lastSpinX)) > int(frame.spinMinDistance); }

// The held ball never turns, since only the flight changes ball.x.
void spinBall(Tick frameStart) {
    if (!spinOwed()) return;
    if (frameStart - ball.lastSpinTick <= spinInterval()) return;
    ball.lastSpinX = ball.x;
    ball.lastSpinTick = frameStart;
    if (ball.vx > 0 && !ball.backspin)
        ball.spinFrame = (ball.spinFrame + 1) % 12;
    else
        ball.spinFrame = (ball.spinFrame + 11) % 12;
    const int d = ball.diameter;
    platform::bitBlt(gdi.ballImageDC, 0, 0, d, d, gdi.ballStripDC, ball.spinFrame * d, 0, platform::Rop::SrcCopy);
}

void putNetWindowBack() {
    platform::moveWindow(windows.net, screen.workRight - net.width, screen.workBottom - net.elevation - net.height,
                         net.width, net.height, true);
    keepBehindRim(windows.net, 0, 0);
    drawNet();
    frame.netRefreshPending = 0;
    platform::validateRect(windows.net, nullptr);
}

// Something painted over the net: it is collapsed for a while so that the desktop beneath repaints, without
// holding up the frames.
void repairNetWindow() {
    if (ball.nearNet || ball.dragging) platform::validateRect(windows.net, nullptr);
    if (platform::getUpdateRect(windows.net, nullptr) && !frame.netRefreshPending) {
        frame.netRefreshPending = 1;
        platform::moveWindow(windows.net, 0, 0, 0, 0, true);
        frame.netRefreshTick = playTick();
    }
    if (frame.netRefreshPending && playTick() - frame.netRefreshTick > frame.netRefreshDelay)
        putNetWindowBack();
}

// Milliseconds from frameStart to the first tick at which a step of a resting frame is due; at least 1.
std::int64_t msUntil(Tick due, Tick frameStart) { return std::max<std::int64_t>(1, std::int32_t(due - frameStart)); }

std::int64_t msUntilNextRestingStep(Tick frameStart) {
    const TickerRecord& shown = currentDisplay() == DisplayMode::FullScreen ? tickerFullScreen : ticker;
    std::int64_t next = msUntil(shown.lastTick + tickerStepMs, frameStart);
    next = std::min(next, msUntil(game.lastClockTick + clockSecondMs, frameStart));
    if (spinOwed()) next = std::min(next, msUntil(ball.lastSpinTick + spinInterval() + 1, frameStart));
    if (frame.netRefreshPending)
        next = std::min(next, msUntil(frame.netRefreshTick + frame.netRefreshDelay + 1, frameStart));
    return next;
}

// With the ball lying still, the frames between the ticker's, the clock's and the net repair's steps change
// nothing: the tick sleeps to the frame in which the next of them falls due, and a message wakes it at once.
// The steps fall due in the game's time; the wait is on the platform's clock, from when the frame began there.
void waitForNextFrame(Tick frameBegan, Tick frameStart) {
    if (!ball.atRest || ball.dragging) {
        platform::waitUntil(frameBegan, frameLengthMs);
        return;
    }
    const std::int64_t frames = (msUntilNextRestingStep(frameStart) + frameLengthMs - 1) / frameLengthMs;
    const std::int64_t passed = platform::tickCount() - frameBegan;
    platform::waitMessage(std::uint32_t(std::max<std::int64_t>(0, frames * frameLengthMs - passed)));
}

}  // namespace

void frameTick() {
    const Tick frameBegan = platform::tickCount();
    const Tick frameStart = playTickAt(frameBegan);
    const bool onDesktop = currentDisplay() == DisplayMode::NetWindow;
    countClockSecond(frameStart);
    if (!ball.atRest)
        moveBall();
    else if (onDesktop)
        repairRestingBall();
    spinBall(frameStart);
    tickerStep(0);
    if (game.type > 0) checkGameEnd();
    if (onDesktop) repairNetWindow();
    waitForNextFrame(frameBegan, frameStart);
}
