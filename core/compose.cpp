// Drawing the ball over the desktop: the covered rectangle, read back, erased, saved and painted through the mask.
#include "core/compose.h"

#include <algorithm>
#include <cstdlib>

#include "core/state.h"
#include "platform/draw.h"

namespace {

// Moves the ball without flicker by building each step in a memory buffer that spans its old and
// new squares. moveAndCompose, or composeFullScreen when the window stays put, measures that
// rectangle, reads it, restores the old background and saves the new; drawBallIntoBuffer and then
// presentBuffer must follow.
int coveredLeft() { return std::min(ball.windowX, ball.prevWindowX); }
int coveredTop() { return std::min(ball.windowY, ball.prevWindowY); }

// A move from x 280 to 300 with a diameter of 51 gives dx 20 and width 71.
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

// Moving right by 20, the old square is at x 0 and the new one at 20; moving left swaps them.
// Restoring must precede saving, or overlapping squares would save the old ball as background.
void eraseOldSquareAndSaveNew() {
    const int d = ball.diameter;
    const int oldX = ball.windowX > ball.prevWindowX ? 0 : compose.dx;
    const int oldY = ball.windowY > ball.prevWindowY ? 0 : compose.dy;
    platform::bitBlt(gdi.composeDC, oldX, oldY, d, d, gdi.underBallDC, 0, 0, platform::Rop::SrcCopy);
    compose.ballX = ball.windowX < ball.prevWindowX ? 0 : compose.dx;
    compose.ballY = ball.windowY < ball.prevWindowY ? 0 : compose.dy;
    platform::bitBlt(gdi.underBallDC, 0, 0, d, d, gdi.composeDC, compose.ballX, compose.ballY, platform::Rop::SrcCopy);
}

// The mask blackens the ball's shape, then OR adds the picture.
void drawBallMasked(platform::Dc dc, int x, int y) {
    const int d = ball.diameter;
    platform::bitBlt(dc, x, y, d, d, gdi.ballImageDC, d, 0, platform::Rop::DSna);
    platform::bitBlt(dc, x, y, d, d, gdi.ballImageDC, 0, 0, platform::Rop::SrcPaint);
}

}  // namespace

void moveAndCompose() {
    measureCoveredRect();
    platform::moveWindow(windows.ball, coveredLeft(), coveredTop(), compose.width, compose.height, true);
    readCoveredRect(0, 0);
    eraseOldSquareAndSaveNew();
}

void composeFullScreen() {
    measureCoveredRect();
    readCoveredRect(coveredLeft(), coveredTop());
    eraseOldSquareAndSaveNew();
}

void drawBallIntoBuffer() { drawBallMasked(gdi.composeDC, compose.ballX, compose.ballY); }

void presentBuffer() {
    // Full screen needs the rectangle's own corner: 300 - 20 = 280.
    const int x = modes.fullScreen ? ball.windowX - compose.ballX : 0;
    const int y = modes.fullScreen ? ball.windowY - compose.ballY : 0;
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, compose.width, compose.height, gdi.composeDC, 0, 0, platform::Rop::SrcCopy);
    platform::releaseDC(windows.ball, dc);
}

void drawBallDirect() {
    platform::Dc dc = platform::getDC(windows.ball);
    drawBallMasked(dc, 0, 0);
    platform::releaseDC(windows.ball, dc);
}
