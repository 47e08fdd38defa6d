// Drawing the ball over the desktop: the covered rectangle, read back, erased, saved and painted through the mask.
#include "play/compose.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw.h"
#include "play/display.h"
#include "state/state.h"

namespace {

constexpr int composeBufferSize = 500;

int coveredLeft() { return std::min(ball.windowX, ball.prevWindowX); }
int coveredTop() { return std::min(ball.windowY, ball.prevWindowY); }

void measureCoveredRect() {
    compose.dx = std::abs(ball.windowX - ball.prevWindowX);
    compose.dy = std::abs(ball.windowY - ball.prevWindowY);
    compose.width = compose.dx + ball.diameter;
    compose.height = compose.dy + ball.diameter;
}

// The buffer holds the screen under the rectangle, the old ball included.
void readCoveredRect(int windowX, int windowY) {
    platform::Dc dc = platform::getDCEx(windows.ball);
    platform::bitBlt(gdi.composeDC, 0, 0, compose.width, compose.height, dc, windowX, windowY, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void eraseOldSquareAndSaveNew() {
    const int d = ball.diameter;
    const int oldX = ball.windowX > ball.prevWindowX ? 0 : compose.dx;
    const int oldY = ball.windowY > ball.prevWindowY ? 0 : compose.dy;
    platform::bitBlt(gdi.composeDC, oldX, oldY, d, d, gdi.underBallDC, 0, 0, platform::Rop::SrcCopy);
    compose.ballX = ball.windowX < ball.prevWindowX ? 0 : compose.dx;
    compose.ballY = ball.windowY < ball.prevWindowY ? 0 : compose.dy;
    platform::bitBlt(gdi.underBallDC, 0, 0, d, d, gdi.composeDC, compose.ballX, compose.ballY, platform::Rop::SrcCopy);
}

void drawBallMasked(platform::Dc dc, int x, int y) {
    const int d = ball.diameter;
    platform::bitBlt(dc, x, y, d, d, gdi.ballImageDC, d, 0, platform::Rop::DSna);
    platform::bitBlt(dc, x, y, d, d, gdi.ballImageDC, 0, 0, platform::Rop::SrcPaint);
}

bool coveredRectFitsBuffer() {
    return compose.width <= composeBufferSize && compose.height <= composeBufferSize;
}

// Copies between the ball's square on the screen and what lies under it; in desktop mode the window is first
// laid over that square.
void copySquare(bool fullScreen, int squareX, int squareY, bool toScreen) {
    const int d = ball.diameter;
    const int x = fullScreen ? squareX : 0;
    const int y = fullScreen ? squareY : 0;
    if (!fullScreen) platform::moveWindow(windows.ball, squareX, squareY, d, d, true);
    if (toScreen)
        restoreUnderBall(x, y);
    else
        saveUnderBall(x, y);
}

// A jump larger than the buffer cannot be composed in one piece, and the part beyond it would keep the old
// ball on the screen: the old square is put back where it lies, what lies under the new one is saved, and the
// frame goes on as for a ball that has not moved.
void eraseOldSquareInPlace(bool fullScreen) {
    copySquare(fullScreen, ball.prevWindowX, ball.prevWindowY, true);
    copySquare(fullScreen, ball.windowX, ball.windowY, false);
    ball.prevWindowX = ball.windowX;
    ball.prevWindowY = ball.windowY;
    measureCoveredRect();
}

void measureAndFitCoveredRect(bool fullScreen) {
    measureCoveredRect();
    if (!coveredRectFitsBuffer()) eraseOldSquareInPlace(fullScreen);
}

}  // namespace

void saveUnderBall(int x, int y) {
    platform::Dc dc = platform::getWindowDC(windows.ball);
    platform::bitBlt(gdi.underBallDC, 0, 0, ball.diameter, ball.diameter, dc, x, y, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void restoreUnderBall(int x, int y) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, ball.diameter, ball.diameter, gdi.underBallDC, 0, 0, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void composeMove() {
    const bool fullScreen = currentDisplay() == DisplayMode::FullScreen;
    measureAndFitCoveredRect(fullScreen);
    if (fullScreen) {
        readCoveredRect(coveredLeft(), coveredTop());
    } else {
        platform::moveWindow(windows.ball, coveredLeft(), coveredTop(), compose.width, compose.height, true);
        readCoveredRect(0, 0);
    }
    eraseOldSquareAndSaveNew();
}

void drawBallIntoBuffer() { drawBallMasked(gdi.composeDC, compose.ballX, compose.ballY); }

void presentBuffer() {
    const bool fullScreen = currentDisplay() == DisplayMode::FullScreen;
    const int x = fullScreen ? ball.windowX - compose.ballX : 0;
    const int y = fullScreen ? ball.windowY - compose.ballY : 0;
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, compose.width, compose.height, gdi.composeDC, 0, 0, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void drawBallDirect() {
    platform::Dc dc = platform::getDC(windows.ball);
    drawBallMasked(dc, 0, 0);
    platform::releaseDC(windows.ball, dc);
}
