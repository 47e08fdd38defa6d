// Leaving the menu for play: the display mode, the backdrop of full-screen mode, the zone lines and the toss.
#include "play/return_to_play.h"

#include "platform/draw.h"
#include "platform/window.h"
#include "play/back_picture.h"
#include "play/compose.h"
#include "play/display.h"
#include "play/flight.h"
#include "play/net_geometry.h"
#include "play/play_clock.h"
#include "play/scoreboard.h"
#include "play/ticker.h"
#include "state/menu_state.h"
#include "state/state.h"

namespace {

using platform::Rop;

// The wait that follows each collapse goes through sleepInPlay, so the game's clock counts it as
// asked-for time and not as a pause.
constexpr Tick desktopRepaintMs = 200;
constexpr int resumeMessage = 5;
// Pixels per second: negative x is leftward, and positive y is upward because ball.y is a height
// above the bottom of the work area.
constexpr float tossSpeedX = -400, tossSpeedY = 500;
constexpr int messageX = 10, messageY = 10, messageWidth = 300, messageHeight = 100;
constexpr platform::Colour threePointColour = platform::rgb(24, 24, 200);
constexpr platform::Colour zoneColour = platform::rgb(200, 24, 24);

// A collapsed window lets the desktop repaint what it covered.
void collapseBallWindow() {
    platform::moveWindow(windows.ball, 0, 0, 0, 0, true);
    sleepInPlay(desktopRepaintMs);
}

// The picture stays the caller's: the previous bitmap is selected back before the temporary
// context is deleted, since a bitmap can't be selected into two contexts at once.
void stretchPicture(platform::Dc dst, platform::Bitmap picture, const platform::Rect& to, int width, int height) {
    platform::Dc source = platform::createCompatibleDC(nullptr);
    platform::Bitmap previous = platform::selectBitmap(source, picture);
    platform::stretchBlt(dst, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0, width, height,
                         Rop::SrcCopy);
    platform::selectBitmap(source, previous);
    platform::deleteDC(source);
}

void drawBackPicture() {
    const platform::Bitmap picture = backPicture();
    platform::Dc dc = platform::getDC(windows.ball);
    stretchPicture(dc, picture, {0, 0, screen.workRight, screen.workBottom}, bitmaps.backPictureWidth,
                   bitmaps.backPictureHeight);
    // Laid over the picture, so it comes second. The panel runs from (10, 10) to (310, 110), the
    // same 300 by 100 as its source, and so isn't scaled.
    if (options.showMessage == 1) {
        platform::Rect panel = {messageX, messageY, messageX + messageWidth, messageY + messageHeight};
        stretchPicture(dc, bitmaps.message, panel, messageWidth, messageHeight);
    }
    platform::releaseDC(windows.ball, dc);
}

// The order matters. enterFullScreen switches the display, which sends drawNet to the ball window
// at net.left and net.top. The first flight step fixes where the ball's square is saved, and the
// strip behind the rim is kept before the net is drawn over it.
void resumeFullScreen() {
    enterFullScreen();
    net.top = screen.workBottom - net.elevation - net.height;
    tossBall();
    stepFlight();
    saveUnderBall(ball.windowX, ball.windowY);
    keepBehindRim(windows.ball, net.left, net.top);
    drawNet();
    tickerStep(resumeMessage);
    platform::validateRect(windows.ball, nullptr);
}

void resumeNetWindow() {
    collapseBallWindow();
    platform::moveWindow(windows.ball, ball.windowX, ball.windowY, ball.diameter, ball.diameter, true);
    platform::showWindow(windows.net, platform::ShowCommand::Show);
    // The window is now exactly the ball's square, so its own (0, 0) is the place to read from.
    saveUnderBall(0, 0);
    tossBall();
    stepFlight();
    keepBehindRim(windows.net, 0, 0);
    drawNet();
    platform::setFocus(windows.ball);
    tickerStep(resumeMessage);
}

}  // namespace

void tossBall() {
    // Both axes start from the same tick because stepFlight works out positions from the time
    // since launch, not from frame to frame.
    ball.launchTickY = ball.launchTickX = playTick();
    ball.launchVX = ball.vx = tossSpeedX;
    ball.launchVY = ball.vy = tossSpeedY;
    ball.x = ball.launchX = float(ball.windowX);
    // Turns a window row into a height: with workBottom 768 and windowY 384, the ball starts at
    // height 384. stepFlight converts it back for the window.
    ball.y = ball.launchY = float(screen.workBottom - ball.windowY);
}

void returnToPlay() {
    ball.bounceSoundCount = 0;
    // The menus borrow these two contexts for their own pictures.
    platform::selectBitmap(gdi.imageDC, bitmaps.netSwishMask);
    platform::selectBitmap(gdi.spriteDC, gdi.netUnderBitmap);
    ball.windowX = ball.prevWindowX = screen.workRight / 2;
    ball.windowY = ball.prevWindowY = screen.workBottom / 2;
    // The default for every return. Only enterFullScreen changes it, so a full-screen mode left
    // over from earlier play can't persist once both options are off.
    setDisplay(DisplayMode::NetWindow);
    ball.elapsedX = ball.elapsedY = 0;
    collapseBallWindow();
    if (options.backgroundPicture == 1 || options.freezeBackground == 1) resumeFullScreen();
    else resumeNetWindow();
    ball.atRest = 0;
    // A drag cut short by the menu or the hide key ends here: the ball is tossed, not stuck to the cursor.
    ball.dragging = 0;
    // While this flag is set, playTickAt counts every gap in full; once it is clear, a long
    // unasked gap shrinks to one frame.
    modes.menu = 0;
    menuClosed();
    placeNetContacts();
}

void enterFullScreen() {
    platform::showWindow(windows.net, platform::ShowCommand::Hide);
    // If the picture can't be had, the frozen desktop takes its place even though the option is
    // on.
    bool picture = options.backgroundPicture == 1 && backPicture() != nullptr;
    // Where windows keep pixels of their own, the frozen desktop has to be captured before the window covers it.
    if (!picture) platform::captureScreenInto(windows.ball);
    platform::moveWindow(windows.ball, 0, 0, screen.workRight, screen.workBottom, true);
    if (picture) drawBackPicture();
    if (options.showShotZone == 1) drawZoneLines();
    setDisplay(DisplayMode::FullScreen);
}

void drawZoneLines() {
    int d = ball.diameter;
    int w = zone.lineWidth;
    int h = screen.workBottom;
    // The ball's diameter is added as in the release tests. With zone.top 300, a diameter of 50
    // and a width of 4, the line fills rows 346 to 349.
    int lineTop = zone.top + d - w;
    platform::Dc dc = platform::getDC(windows.ball);
    platform::fillRect(dc, {zone.threePointX + d - w, lineTop, zone.threePointX + d, h}, threePointColour);
    platform::fillRect(dc, {zone.limitX + d - w, lineTop, zone.limitX + d, h}, zoneColour);
    platform::fillRect(dc, {0, lineTop, zone.limitX + d, zone.top + d}, zoneColour);
    platform::releaseDC(windows.ball, dc);
}
