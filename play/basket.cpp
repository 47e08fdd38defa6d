// The basket: the goal sound, the swinging net with the ball falling through it, and the drop out of the net.
#include "play/basket.h"

#include "platform/clock.h"
#include "platform/draw.h"
#include "play/compose.h"
#include "play/display.h"
#include "play/game_sound.h"
#include "play/net_geometry.h"
#include "play/play_clock.h"
#include "state/state.h"

namespace {

using platform::Rop;

constexpr int frameCount = 11;
constexpr int frameMs = 50;
constexpr int netPictureWidth = 95, netPictureHeight = 79;
constexpr int ballX = 20, ballFallPerFrame = 7;
constexpr int dropOffset = 60;                    // where the ball leaves the net, from its left and its bottom

void copyBackdrop() {
    platform::bitBlt(gdi.netFrameDC, 0, 0, underRimWidth, underRimHeight, gdi.spriteDC, 0, 0, Rop::SrcCopy);
}

void drawFallingBall(int frame) {
    int d = ball.diameter;
    int y = ballFallPerFrame * frame;
    platform::bitBlt(gdi.netFrameDC, ballX, y, d, d, gdi.ballImageDC, d, 0, Rop::DSna);
    platform::bitBlt(gdi.netFrameDC, ballX, y, d, d, gdi.ballImageDC, 0, 0, Rop::SrcPaint);
}

void drawNetPicture(int picture) {
    int sourceX = netPictureWidth * picture;
    platform::bitBlt(gdi.netFrameDC, 0, 0, netPictureWidth, netPictureHeight, gdi.imageDC, sourceX, 0, Rop::DSna);
    platform::bitBlt(gdi.netFrameDC, 0, 0, netPictureWidth, netPictureHeight, gdi.netSwishDC, sourceX, 0, Rop::SrcPaint);
}

void showFrame(const NetPlace& place) {
    platform::Dc dc = platform::getDC(place.window);
    platform::bitBlt(dc, place.x + underRim.left, place.y + underRim.top, underRimWidth, underRimHeight, gdi.netFrameDC,
                     0, 0, Rop::SrcCopy);
    platform::releaseDC(place.window, dc);
}

// Nothing else runs meanwhile: input waits until the animation is over.
void playSwish(const NetPlace& place) {
    playGameSound("GOAL");
    for (int frame = 0; frame < frameCount; ++frame) {
        Tick start = platform::tickCount();
        playTickAt(start);   // the swish is play time: the game clock runs on through it
        copyBackdrop();
        drawFallingBall(frame);
        drawNetPicture(net.swishFrames[frame]);   // over the ball: it falls through the net
        showFrame(place);
        platform::waitUntil(start, frameMs);
    }
    copyBackdrop();
    drawNetPicture(0);
    showFrame(place);
}

void placeBallBelowNet() {
    ball.prevWindowX = ball.windowX = net.left + dropOffset;
    ball.prevWindowY = ball.windowY = screen.workBottom - net.elevation - dropOffset;
}

// Below the rim line the drop cannot trigger the basket test again.
void restartFlightAtRest() {
    ball.launchVX = ball.vx = 0;
    ball.launchVY = ball.vy = 0;
    ball.launchTickY = ball.launchTickX = playTick();
    ball.x = ball.launchX = float(net.left + dropOffset);
    ball.y = ball.launchY = float(net.elevation + dropOffset);
}

}  // namespace

// On the desktop the ball window steps aside while the net swings and comes back below it.
void playBasket() {
    const bool fullScreen = currentDisplay() == DisplayMode::FullScreen;
    composeMove();
    presentBuffer();
    if (!fullScreen) platform::moveWindow(windows.ball, 0, 0, 0, 0, true);
    playSwish(netPlace(currentDisplay()));
    if (!fullScreen) platform::setFocus(windows.ball);
    placeBallBelowNet();
    if (fullScreen) {
        saveUnderBall(ball.windowX, ball.windowY);
    } else {
        platform::moveWindow(windows.ball, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
        saveUnderBall(0, 0);
    }
    restartFlightAtRest();
}
