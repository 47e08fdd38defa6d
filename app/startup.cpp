// Start-up: the work area, the two windows, the options, the pictures, the buffers and every default.
#include "app/startup.h"

#include <cstring>
#include <initializer_list>

#include "app/window_proc.h"
#include "files/data_file.h"
#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "play/compose.h"
#include "play/flight.h"
#include "play/net_geometry.h"
#include "play/play_clock.h"
#include "screens/ball_page.h"
#include "screens/options.h"
#include "screens/title.h"
#include "state/random.h"
#include "state/state.h"
#include "ui/menu_text.h"

namespace {

// Takes the game from an empty process to a state the main loop can run in, and frees it again at
// the end. startUp makes the windows, sets defaults, lets the options file override them, draws
// the title and then calls initAssetsAndState. The steps pass data through shared state such as
// screen, settings, ball, gdi and bitmaps, so their order matters: ball size before settings,
// settings before buffers. Handles stay in gdi and bitmaps until the ball window is destroyed and
// releaseAssets deletes them.
constexpr const char* ballClass = "Swishbox";
constexpr int firstWindowSize = 100;
constexpr int composeSize = 500;
constexpr int stripCells = 13;
// Counted from 0, so this is the last of the 13 cells; with 51-pixel cells it starts at x = 12 *
// 51 = 612.
constexpr int maskCell = 12;
constexpr platform::Colour zoneRed = platform::rgb(200, 24, 24);
constexpr platform::Colour zoneBlue = platform::rgb(24, 24, 200);

// Both windows are created from the one class registered here, which is why windowProc tells them
// apart by handle.
bool registerGameClass(const char* name, platform::Instance instance, platform::ClassBrush brush) {
    if (platform::registerClass(name, windowProc, instance, "BALL", brush)) return true;
    platform::messageBox("Error 1!", "Swishbox", platform::MessageIcon::Stop);
    return false;
}

platform::Dc newMemoryDC() { return platform::createCompatibleDC(nullptr); }

// The bitmap is matched to the window's context because a fresh memory context holds a monochrome
// bitmap, and one made to match that would have no colour. windows.ball must exist by now. The
// caller owns the result.
platform::Bitmap newBitmapLikeBallWindow(int width, int height) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::Bitmap bitmap = platform::createCompatibleBitmap(dc, width, height);
    platform::releaseDC(windows.ball, dc);
    return bitmap;
}

platform::Bitmap loadPicture(const char* name) { return platform::loadBitmap(windows.instance, name); }

// The names are padded with spaces because the copies take sizeof name bytes from the literals; a
// shorter literal would be read past its end.
void setPlayerDefaults() {
    std::memcpy(players[0].name, "Player 1            ", sizeof players[0].name);
    std::memcpy(players[1].name, "Player 2            ", sizeof players[1].name);
    for (PlayerRecord& player : players) {
        player.score = 0;
        player.red = 100;
        player.green = 220;
        player.blue = 100;
    }
}

void setOptionDefaults() {
    settings.mouseSensitivity.cur = 7.0f;
    options.backgroundPicture = 1;
    options.showShotZone = 1;
    options.showMessage = 1;
}

// Integer halves: a diameter of 51 gives a radius of 25 and a grab offset of 25 - 12 = 13.
void setBallSize() {
    ball.diameter = 51;
    ball.grabOffset = ball.diameter / 2 - 12;
    ball.radius = ball.diameter / 2;
}

// Both generators get the same seed in whole seconds, so two calls within one second restart the
// same sequences. It has to run before loadHighScores, whose default lists draw their colours at
// random.
void seedRandom() {
    const auto seed = std::uint32_t(platform::timeSeconds());
    seedDraws(seed);
    flightRandom.engine.seed(seed);
}

// Needs screen.pixelsPerMetre, which turns metres per second into pixels: at 160 pixels per metre
// the launch speeds are 1488 across and 1520 for the vertical.
void placeBallAtStart() {
    ball.lastSpinX = ball.launchX = ball.x = 280.0f;
    ball.launchY = ball.y = 133.0f;
    ball.windowX = ball.prevWindowX = 280;
    ball.windowY = ball.prevWindowY = 133;
    ball.vx = ball.launchVX = float(9.3 * screen.pixelsPerMetre);
    ball.vy = ball.launchVY = float(9.5 * screen.pixelsPerMetre);
}

// Measured back from the right and bottom edges: a work area of 1920 by 1040 gives limitX 1370,
// threePointX 1220 and top 670.
void setDefaultZone() {
    zone.limitX = screen.workRight - 550;
    zone.top = screen.workBottom - 370;
    zone.threePointX = zone.limitX - 150;
    zone.lineWidth = 5;
}

// The current value is overwritten along with the default, so a value that must survive has to be
// saved by the caller. Note that the maximum comes before the minimum.
void setSetting(Setting& setting, float def, float max, float min) { setting = {def, def, max, min}; }

// The buffer under the ball is sized for the largest ball the settings allow, 101 pixels, so a
// bigger ball needs no new buffer. initSettings must have set that maximum first.
void createBallBuffers() {
    const int biggest = int(settings.ballSize.max);
    gdi.underBallBitmap = newBitmapLikeBallWindow(biggest, biggest);
    gdi.composeBitmap = newBitmapLikeBallWindow(composeSize, composeSize);
    gdi.underBallDC = newMemoryDC();
    platform::selectBitmap(gdi.underBallDC, gdi.underBallBitmap);
    gdi.composeDC = newMemoryDC();
    platform::selectBitmap(gdi.composeDC, gdi.composeBitmap);
    // Comes after both bitmaps are selected, since a memory context has no usable drawing surface
    // before that.
    saveUnderBall(0, 0);
    trail = {};
}

void fillBar(platform::Dc dc, int width, int height, platform::Colour colour) {
    platform::fillRect(dc, platform::Rect{0, 0, width, height}, colour);
}

void createZoneBars() {
    const int d = ball.diameter, w = zone.lineWidth;
    gdi.redBarV = newBitmapLikeBallWindow(w, d);
    gdi.redBarH = newBitmapLikeBallWindow(d, w);
    gdi.blueBarV = newBitmapLikeBallWindow(w, d);
    gdi.zoneBarVDC = newMemoryDC();
    platform::selectBitmap(gdi.zoneBarVDC, gdi.redBarV);
    fillBar(gdi.zoneBarVDC, w, d, zoneRed);
    gdi.zoneBarHDC = newMemoryDC();
    platform::selectBitmap(gdi.zoneBarHDC, gdi.redBarH);
    fillBar(gdi.zoneBarHDC, d, w, zoneRed);
    // One context serves both vertical bars. Red keeps its pixels when it is swapped out, and the
    // context is left holding blue.
    platform::selectBitmap(gdi.zoneBarVDC, gdi.blueBarV);
    fillBar(gdi.zoneBarVDC, w, d, zoneBlue);
}

// Also creates spriteDC and imageDC, which loadSwishPictures selects bitmaps into, so it has to
// run before that.
void loadMenuPictures() {
    gdi.spriteDC = newMemoryDC();
    bitmaps.button1 = loadPicture("BUTTON1");
    bitmaps.button2 = loadPicture("BUTTON2");
    bitmaps.arrow = loadPicture("ARROW");
    gdi.imageDC = newMemoryDC();
    bitmaps.slider = loadPicture("SLIDER");
    bitmaps.knob = loadPicture("SMBALL");
    bitmaps.knobMask = loadPicture("SMBALLM");
    gdi.workBitmap = newBitmapLikeBallWindow(composeSize, composeSize);
    const int biggest = int(settings.ballSize.max);
    // Room for all 13 cells at the largest ball size: 13 * 101 = 1313 pixels wide and 101 high.
    gdi.scaledStripBitmap = newBitmapLikeBallWindow(stripCells * biggest, biggest);
    gdi.workDC = newMemoryDC();
    platform::selectBitmap(gdi.workDC, gdi.workBitmap);
}

void loadPagePictures() {
    bitmaps.buttonRt = loadPicture("BUTTONRT");
    bitmaps.buttonR2 = loadPicture("BUTTONR2");
    bitmaps.buttonOv = loadPicture("BUTTONOV");
    bitmaps.highScoreTitle = loadPicture("HS");
    bitmaps.lights = loadPicture("LIGHTS");
    bitmaps.smallLight = loadPicture("SMLIGHT");
    bitmaps.key = loadPicture("KEY");
    bitmaps.message = loadPicture("MESSAGE1");
    bitmaps.digits = loadPicture("DIGITS");
    gdi.digitsDC = newMemoryDC();
    platform::selectBitmap(gdi.digitsDC, bitmaps.digits);
}

void loadSwishPictures() {
    bitmaps.netSwish = loadPicture("NET1");
    bitmaps.netSwishMask = loadPicture("NET1MASK");
    gdi.netSwishDC = newMemoryDC();
    gdi.netFrameDC = newMemoryDC();
    gdi.netUnderBitmap = newBitmapLikeBallWindow(underRimWidth, underRimHeight);
    gdi.netFrameBitmap = newBitmapLikeBallWindow(underRimWidth, underRimHeight);
    platform::selectBitmap(gdi.netSwishDC, bitmaps.netSwish);
    platform::selectBitmap(gdi.imageDC, bitmaps.netSwishMask);
    platform::selectBitmap(gdi.spriteDC, gdi.netUnderBitmap);
    platform::selectBitmap(gdi.netFrameDC, gdi.netFrameBitmap);
}

void deleteContext(platform::Dc dc) {
    if (dc) platform::deleteDC(dc);
}

void deletePicture(platform::Bitmap bitmap) {
    if (bitmap) platform::deleteBitmap(bitmap);
}

void deleteFontIfAny(platform::Font font) {
    if (font) platform::deleteFont(font);
}

// Runs before the bitmaps are deleted, because Windows will not delete a bitmap that is still
// selected into a context. A new context must be added to this list or it leaks.
void deleteContexts() {
    for (platform::Dc dc : {gdi.composeDC, gdi.underBallDC, gdi.ballStripDC, gdi.ballImageDC, gdi.zoneBarVDC,
                            gdi.zoneBarHDC, gdi.workDC, gdi.digitsDC, gdi.netSwishDC, gdi.imageDC, gdi.spriteDC,
                            gdi.netFrameDC, gdi.netDC, gdi.netMaskDC})
        deleteContext(dc);
}

void deleteBuffers() {
    for (platform::Bitmap bitmap : {gdi.composeBitmap, gdi.underBallBitmap, gdi.ballImageBitmap, gdi.scaledStripBitmap,
                                    gdi.blueBarV, gdi.redBarV, gdi.redBarH, gdi.workBitmap, gdi.netUnderBitmap,
                                    gdi.netFrameBitmap})
        deletePicture(bitmap);
    // Fonts are freed here with the buffers, so a font added in createFonts needs its place in
    // this list too.
    for (platform::Font font : {gdi.headlineFont, gdi.scoreFont, gdi.smallFont, gdi.entryFont}) deleteFontIfAny(font);
}

// The list includes pictures that the loaders above do not fill, such as soccer and backPicture;
// deletePicture skips a handle that is null.
void deletePictures() {
    for (platform::Bitmap bitmap :
         {bitmaps.balls, bitmaps.soccer, bitmaps.marble, bitmaps.beach, bitmaps.baseball, bitmaps.tennis, bitmaps.eye,
          bitmaps.earth, bitmaps.happy, bitmaps.net, bitmaps.netMask, bitmaps.netSwish, bitmaps.netSwishMask,
          bitmaps.digits, bitmaps.message, bitmaps.button1, bitmaps.button2, bitmaps.buttonRt, bitmaps.buttonR2,
          bitmaps.buttonOv, bitmaps.highScoreTitle, bitmaps.arrow, bitmaps.slider, bitmaps.knob, bitmaps.knobMask,
          bitmaps.key, bitmaps.smallLight, bitmaps.lights, bitmaps.backPicture})
        deletePicture(bitmap);
}

}  // namespace

bool createWindows(platform::Instance instance, platform::ShowCommand showCommand) {
    const platform::Rect work = platform::workArea();
    screen.workRight = work.right;
    screen.workBottom = work.bottom;
    // loadPicture reads this instance, so it must be stored before loadNetAssets runs.
    windows.instance = instance;
    if (!registerGameClass(ballClass, instance, platform::ClassBrush::Null)) return false;
    windows.ball = platform::createWindow(ballClass, "Swishbox", platform::WindowStyle::Popup, ball.windowX,
                                          ball.windowY, firstWindowSize, firstWindowSize, instance);
    platform::showWindow(windows.ball, showCommand);
    platform::updateWindow(windows.ball);
    windows.net = platform::createWindow(ballClass, "Swishbox Net", platform::WindowStyle::ToolPopup, 0, 0,
                                         firstWindowSize, firstWindowSize, instance);
    platform::showWindow(windows.net, showCommand);
    loadNetAssets();
    return true;
}

// The net stays hidden until play first begins.
void loadNetAssets() {
    bitmaps.netMask = loadPicture("NETMASK");
    gdi.netMaskDC = newMemoryDC();
    platform::selectBitmap(gdi.netMaskDC, bitmaps.netMask);
    bitmaps.net = loadPicture("NET");
    gdi.netDC = newMemoryDC();
    platform::selectBitmap(gdi.netDC, bitmaps.net);
    // The net takes its size from the picture itself; initPlayState later uses the same width and
    // height to work out net.left and net.top.
    const platform::Size size = platform::bitmapSize(bitmaps.net);
    net.width = size.width;
    net.height = size.height;
    platform::moveWindow(windows.net, screen.workRight - net.width, screen.workBottom - net.elevation - net.height,
                         net.width, net.height, true);
    platform::showWindow(windows.net, platform::ShowCommand::Hide);
}

void createFonts() {
    gdi.headlineFont = platform::createFont(40, 12, 700, false, "Times New Roman");
    gdi.scoreFont = platform::createFont(15, 0, 400, false, "Courier New");
    gdi.smallFont = platform::createFont(18, 6, 650, false, "Times New Roman");
    gdi.entryFont = platform::createFont(22, 0, 700, false, "Courier New");
}

void initPlayState() {
    ball.launchTickX = ball.launchTickY = playTick();
    // Integer division drops the remainder before the conversion: a work area 1366 wide gives 113,
    // not 113.8. placeBallAtStart depends on it.
    screen.pixelsPerMetre = float(screen.workRight / 12);
    physics.gravity = gravityTimes(1.0);
    physics.drag = 0.6f;
    physics.wind = 0;
    placeBallAtStart();
    setDefaultZone();
    net.elevation = 205;
    createFonts();
    seedRandom();
    const int swishFrames[11] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 0};
    // The length comes from the destination, so net.swishFrames must not hold more than the 11
    // entries listed above.
    std::memcpy(net.swishFrames, swishFrames, sizeof net.swishFrames);
    net.left = screen.workRight - net.width;
    // Elevation is the gap below the net: with 205 and a work area ending at 1040, the net's lower
    // edge lies at 835.
    net.top = screen.workBottom - net.elevation - net.height;
}

// The mouse sensitivity keeps what the options file gave it.
void initSettings() {
    const float gravity = gravityTimes(1.0);
    // Saved because setSetting below resets the current value to 7.
    const float sensitivity = settings.mouseSensitivity.cur;
    setSetting(settings.maxSpeed, 1300, 2500, 600);
    setSetting(settings.ballSize, 51, 101, 41);
    setSetting(settings.gravity, gravity, 2 * gravity, gravity / 4);
    setSetting(settings.wind, 1.0f, 100, -100);
    // The default equals net.elevation in initPlayState, as the shot zone's default equals
    // zone.limitX; change each pair together. The minimum follows the ball: 51 + 17 = 68.
    setSetting(settings.netHeight, 205, float(screen.workBottom - 372), float(ball.diameter + 17));
    setSetting(settings.shotZone, float(screen.workRight - 550), float(screen.workRight - 300), 300);
    setSetting(settings.mouseSensitivity, 7.0f, 8.0f, 2.0f);
    settings.mouseSensitivity.cur = sensitivity;
    seedRandom();
    // The copy starts from whatever name and colours players[0] holds once loadOptions has run,
    // but with a score of zero.
    std::memcpy(editPlayer.name, players[0].name, sizeof editPlayer.name);
    editPlayer.red = players[0].red;
    editPlayer.green = players[0].green;
    editPlayer.blue = players[0].blue;
    editPlayer.score = 0;
    placeNetContacts();
}

void loadBallPictures() {
    const int d = ball.diameter;
    const int biggest = int(settings.ballSize.max);
    bitmaps.balls = loadPicture("BALLS");
    gdi.ballStripDC = newMemoryDC();
    platform::selectBitmap(gdi.ballStripDC, bitmaps.balls);
    gdi.ballImageBitmap = newBitmapLikeBallWindow(2 * biggest, biggest);
    gdi.ballImageDC = newMemoryDC();
    platform::selectBitmap(gdi.ballImageDC, gdi.ballImageBitmap);
    // Builds a pair side by side: the last cell goes to x = d and the first cell to x = 0. The
    // offset is the current diameter, not the largest one, so the halves touch at 51 although the
    // bitmap is 202 wide.
    platform::bitBlt(gdi.ballImageDC, d, 0, d, d, gdi.ballStripDC, maskCell * d, 0, platform::Rop::SrcCopy);
    platform::bitBlt(gdi.ballImageDC, 0, 0, d, d, gdi.ballStripDC, 0, 0, platform::Rop::SrcCopy);
}

namespace {

// The ball chosen in an earlier run, with the size and gravity it has in free play, where every run starts.
void takeUpKeptBall() {
    // Kind 0 is the ball that setBallSize and loadBallPictures have just set up, so there is
    // nothing to rebuild.
    if (ball.kind == 0) return;
    applyBallKind();
    rebuildBallImages();
}

}  // namespace

// The order carries dependencies: the diameter feeds the settings and the bars, initPlayState sets
// the bar width, and initSettings sets the largest ball size that the buffers use. The kept ball
// comes last, once every context and buffer exists.
void initAssetsAndState() {
    setBallSize();
    initPlayState();
    initSettings();
    if (!loadHighScores()) showFileNotWritten();
    loadBallPictures();
    createBallBuffers();
    createZoneBars();
    loadMenuPictures();
    loadPagePictures();
    loadSwishPictures();
    takeUpKeptBall();
}

// What start-up has to tell about the data files goes onto the title, which stays up until the player leaves it.
bool startUp(platform::Instance instance, platform::ShowCommand showCommand) {
    if (!createWindows(instance, showCommand)) return false;
    setPlayerDefaults();
    setOptionDefaults();
    const bool optionsWritten = loadOptions();
    // Waits for loadOptions so that the key registered is the one in force after the file was
    // read.
    platform::registerHotKey(windows.ball, options.hideKey);
    physics.throwFactor = settings.mouseSensitivity.cur;
    drawTitle();
    // Shown after drawTitle, which would otherwise paint over the notice.
    if (!optionsWritten) showFileNotWritten();
    initAssetsAndState();
    warnWhenNoFonts();
    // Asked only now, because both the options and the high scores have been tried by this point.
    if (anyDataFileKept()) showFileNotRead();
    holdBackFreezeWithoutCopies();
    return true;
}

// Clearing both structures after the deletes leaves no stale handles, so a second call would not
// delete anything twice.
void releaseAssets() {
    deleteContexts();
    deleteBuffers();
    deletePictures();
    gdi = {};
    bitmaps = {};
}
