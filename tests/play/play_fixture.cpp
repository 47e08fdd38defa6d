// The play tests' desktop: the records as start-up leaves them on a 1024 x 738 work area, and the play buffers.
#include "play_fixture.h"

#include <cstring>
#include <initializer_list>
#include <filesystem>
#include <limits>

#include "platform/clock.h"
#include "platform/raster/raster.h"
#include "platform/window.h"
#include "play/flight.h"
#include "records/high_scores.h"

namespace {

platform::LResult testWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam) {
    if (message == platform::WmPaint) {
        platform::validateRect(window, nullptr);
        return 0;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

void setPlayer(PlayerRecord& player, const char* name) {
    std::memset(player.name, ' ', 20);
    std::memcpy(player.name, name, std::strlen(name));
    player.name[20] = '\0';
    player.score = 0;
    player.red = 100;
    player.green = 220;
    player.blue = 100;
}

void setRecordsAsStartUp() {
    screen.workRight = 1024;
    screen.workBottom = 738;
    screen.pixelsPerMetre = 85.0f;
    ball.diameter = 51;
    ball.radius = 25;
    ball.grabOffset = 13;
    physics.gravity = -9.8f * 85.0f;
    physics.drag = 0.6f;
    physics.wind = 0;
    physics.throwFactor = 7;
    zone = {738 - 370, 1024 - 550, 1024 - 550 - 150, 5};
    net.width = 162;
    net.height = 372;
    net.elevation = 205;
    net.left = 1024 - 162;
    net.top = 738 - 205 - 372;
    net.contact[1] = {net.left + 47, 205 + 372 - 234};
    net.contact[2] = {net.left + 127, 205 + 372 - 234};
    net.contact[3] = {net.left + 144, 205 + 372 - 228};
    settings.wind = {1.0f, 1.0f, 100, -100};
    settings.maxSpeed = {1300, 1300, 2500, 600};
    setPlayer(players[0], "Player 1");
    setPlayer(players[1], "Player 2");
    options.sound = 1;
    options.showShotZone = 1;
    for (PlayerRecord* list : {clockHighScores, gameTo21HighScores, consecutiveHighScores})
        for (int i = 0; i < highScoreCount; ++i) setPlayer(list[i], "Anonymous");
}

}  // namespace

platform::Colour digitColour(int d) { return platform::rgb(10 + 20 * d, 200, 30); }
platform::Colour netPictureColour(int k) { return platform::rgb(200, 10 + 25 * k, 150); }

PlayTest::PlayTest() {
    desktop.pollsPerMs = std::numeric_limits<std::uint32_t>::max();   // only sleeps move the clock
    desktop.dataDir = std::filesystem::temp_directory_path() / "swishbox-play-tests";
}

void PlayTest::SetUp() {
    std::filesystem::create_directories(desktop.dataDir);
    sim::reset(desktop);
    resetGameState();
    setRecordsAsStartUp();
    createWindows();
    createContexts();
    paintPictures();
}

void PlayTest::TearDown() {
    for (platform::Dc dc : contexts) platform::deleteDC(dc);
    for (platform::Bitmap bitmap : pictures) platform::deleteBitmap(bitmap);
    for (platform::Font font : {gdi.headlineFont, gdi.scoreFont, gdi.smallFont, gdi.entryFont}) platform::deleteFont(font);
}

void PlayTest::createWindows() {
    windows.instance = platform::programInstance();
    platform::registerClass("Swishbox", testWindowProc, windows.instance, nullptr, platform::ClassBrush::Null);
    windows.ball = platform::createWindow("Swishbox", "Swishbox", platform::WindowStyle::Popup, 280, 133, 51, 51,
                                          windows.instance);
    windows.net = platform::createWindow("Swishbox", "Swishbox Net", platform::WindowStyle::ToolPopup, net.left, net.top,
                                         net.width, net.height, windows.instance);
    platform::showWindow(windows.ball, platform::ShowCommand::Show);
    platform::showWindow(windows.net, platform::ShowCommand::Show);
}

platform::Dc PlayTest::newContext(int width, int height, platform::Bitmap* bitmap) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap picture = platform::createCompatibleBitmap(dc, width, height);
    platform::selectBitmap(dc, picture);
    contexts.push_back(dc);
    pictures.push_back(picture);
    if (bitmap) *bitmap = picture;
    return dc;
}

void PlayTest::createContexts() {
    gdi.composeDC = newContext(500, 500, &gdi.composeBitmap);
    gdi.underBallDC = newContext(101, 101, &gdi.underBallBitmap);
    gdi.ballImageDC = newContext(202, 101, &gdi.ballImageBitmap);
    gdi.digitsDC = newContext(500, 40, &bitmaps.digits);
    gdi.netSwishDC = newContext(760, 79, &bitmaps.netSwish);
    gdi.imageDC = newContext(760, 79, &bitmaps.netSwishMask);
    gdi.spriteDC = newContext(96, 150, &gdi.netUnderBitmap);
    gdi.netFrameDC = newContext(96, 150, &gdi.netFrameBitmap);
    gdi.netDC = newContext(162, 372, &bitmaps.net);
    gdi.netMaskDC = newContext(162, 372, &bitmaps.netMask);
    gdi.workDC = newContext(500, 500, &gdi.workBitmap);
    gdi.headlineFont = platform::createFont(40, 12, 700, false, "Times New Roman");
    gdi.scoreFont = platform::createFont(15, 0, 400, false, "Courier New");
    gdi.smallFont = platform::createFont(18, 6, 650, false, "Times New Roman");
    gdi.entryFont = platform::createFont(22, 0, 700, false, "Courier New");
}

// Solid pictures with all-white masks: every copy shows exactly which picture it took.
void PlayTest::paintPictures() {
    const platform::Colour white = platform::rgb(255, 255, 255);
    platform::fillRect(gdi.ballImageDC, {0, 0, 51, 51}, ballColour);
    platform::fillRect(gdi.ballImageDC, {51, 0, 102, 51}, white);
    for (int d = 0; d < 10; ++d) platform::fillRect(gdi.digitsDC, {16 * d, 0, 16 * d + 16, 22}, digitColour(d));
    for (int k = 0; k < 8; ++k) platform::fillRect(gdi.netSwishDC, {95 * k, 0, 95 * k + 95, 79}, netPictureColour(k));
    platform::fillRect(gdi.imageDC, {0, 0, 760, 79}, white);
    platform::fillRect(gdi.spriteDC, {0, 0, 96, 150}, backdropColour);
    platform::fillRect(gdi.netDC, {0, 0, 162, 372}, netColour);
    platform::fillRect(gdi.netMaskDC, {0, 0, 162, 372}, white);
}

void PlayTest::launch(int windowX, int windowY, float vx, float vy) {
    ball.windowX = ball.prevWindowX = windowX;
    ball.windowY = ball.prevWindowY = windowY;
    ball.launchTickX = ball.launchTickY = platform::tickCount();
    ball.x = ball.launchX = float(windowX);
    ball.launchY = float(screen.workBottom - windowY);
    ball.y = float(windowY);
    ball.launchVX = ball.vx = vx;
    ball.launchVY = ball.vy = vy;
    ball.lastStepX = windowX;
    ball.lastStepY = screen.workBottom - windowY;
    ball.atRest = 0;
    ball.backspin = 1;
    ball.bounceSoundCount = 0;
    shot.touched = 0;
}

void PlayTest::placeCentre(int cx, int cy, int fallenBy) {
    ball.x = float(cx - ball.radius);
    ball.y = float(cy + ball.radius);
    ball.lastStepX = int(ball.x);
    ball.lastStepY = int(ball.y) + fallenBy;
    ball.launchTickX = ball.launchTickY = platform::tickCount();
    ball.launchX = ball.x;
    ball.launchY = ball.y;
}

void PlayTest::nextFrame() {
    platform::sleepMs(15);
    stepFlight();
}

std::vector<std::string> PlayTest::sounds() {
    std::vector<std::string> names;
    for (const sim::SoundEvent& sound : sim::records().sounds) names.push_back(sound.name);
    return names;
}

std::vector<std::string> PlayTest::textsOn(const std::string& window) {
    std::vector<std::string> texts;
    for (const sim::TextEvent& text : sim::records().texts)
        if (text.window == window) texts.push_back(text.text);
    return texts;
}

std::uint32_t PlayTest::windowColour(platform::Window window, int x, int y) {
    return raster::colourOf(sim::windowPixel(window, x, y));
}

std::uint32_t PlayTest::bitmapColour(platform::Bitmap bitmap, int x, int y) {
    raster::PixelView view = raster::bitmapPixels(bitmap);
    return raster::colourOf(view.pixels[y * view.stride + x]);
}

platform::Rect PlayTest::rectOf(platform::Window window) { return sim::windowRect(window); }
