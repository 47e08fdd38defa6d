// The play tests' desktop: the records as start-up leaves them on a 1024 x 738 work area, and the play buffers.
#include "play_fixture.h"

#include <initializer_list>
#include <filesystem>
#include <limits>

#include "files/high_scores.h"
#include "platform/clock.h"
#include "platform/raster/raster.h"
#include "platform/window.h"
#include "play/flight.h"

namespace {

// Each play test starts from the same simulated desktop, with the game's global records, windows,
// buffers and pictures set up anew. Set-up has a fixed order: the simulator and the game state are
// reset before the records are filled, and the buffers are made before the pictures are painted
// into them. The helpers then launch or place the ball, step the flight, and read back sounds,
// texts and pixels. The window procedure answers a paint request by validating alone, so no
// repaint draws over what play has put on the screen.
platform::LResult testWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam) {
    if (message == platform::WmPaint) {
        platform::validateRect(window, nullptr);
        return 0;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

// What play reads beyond the records both fixtures share.
void setPlayRecords() {
    // This comes first because the contact points below are reckoned from net.left.
    support::setRecordsAsStartUp();
    physics.wind = 0;
    physics.throwFactor = 7;
    // Heights are taken up from the bottom of the work area: 205 to the net's bottom, plus its 372
    // rows, less the rows down from its top. That gives 343, 343 and 349.
    net.contact[1] = {net.left + 47, 205 + 372 - 234};
    net.contact[2] = {net.left + 127, 205 + 372 - 234};
    net.contact[3] = {net.left + 144, 205 + 372 - 228};
    settings.wind = {1.0f, 1.0f, 100, -100};
    options.sound = 1;
    options.showShotZone = 1;
    for (PlayerRecord* list : {clockHighScores, gameTo21HighScores, consecutiveHighScores})
        for (int i = 0; i < highScoreCount; ++i) support::setPlayer(list[i], "Anonymous");
}

}  // namespace

platform::Colour digitColour(int d) { return platform::rgb(10 + 20 * d, 200, 30); }
platform::Colour netPictureColour(int k) { return platform::rgb(200, 10 + 25 * k, 150); }

PlayTest::PlayTest() {
    desktop.pollsPerMs = std::numeric_limits<std::uint32_t>::max();   // only sleeps move the clock
    desktop.dataDir = dataFolder.path;
}

void PlayTest::SetUp() {
    sim::reset(desktop);
    resetGameState();
    setPlayRecords();
    support::createGameWindows(testWindowProc);
    // The scoring tests check that a game end hides this window, so it has to be visible
    // beforehand.
    platform::showWindow(windows.net, platform::ShowCommand::Show);
    support::createGameBuffers(buffers);
    paintPictures();
}

void PlayTest::TearDown() { support::releaseGameBuffers(buffers); }

// Solid pictures with all-white masks: every copy shows exactly which picture it took.
void PlayTest::paintPictures() {
    const platform::Colour white = platform::rgb(255, 255, 255);
    platform::fillRect(gdi.ballImageDC, {0, 0, 51, 51}, ballColour);
    platform::fillRect(gdi.ballImageDC, {51, 0, 102, 51}, white);
    for (int d = 0; d < 10; ++d) platform::fillRect(gdi.digitsDC, {16 * d, 0, 16 * d + 16, 22}, digitColour(d));
    // Eight pictures of 95 px make 760, the width of the mask filled next.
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
    // Flight heights grow upwards while window rows grow downwards: a window at 686 on 738 rows
    // gives 52.
    ball.y = ball.launchY = float(screen.workBottom - windowY);
    ball.launchVX = ball.vx = vx;
    ball.launchVY = ball.vy = vy;
    // The last step is put at the launch point, so the first flight step finds no earlier
    // movement.
    ball.lastStepX = windowX;
    ball.lastStepY = screen.workBottom - windowY;
    ball.atRest = 0;
    ball.backspin = 1;
    ball.bounceSoundCount = 0;
    shot.touched = 0;
}

void PlayTest::placeCentre(int cx, int cy, int fallenBy) {
    ball.x = float(cx - ball.radius);
    // y is the ball's top edge and grows upwards, so the radius is added here but taken off for x.
    ball.y = float(cy + ball.radius);
    ball.lastStepX = int(ball.x);
    // A positive fallenBy puts the last step higher up, so the ball counts as coming down. The
    // velocities are left to the caller.
    ball.lastStepY = int(ball.y) + fallenBy;
    ball.windowX = ball.lastStepX;   // where the previous step left the ball
    ball.windowY = screen.workBottom - ball.lastStepY;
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
    // The stride counts pixels here, not bytes.
    return raster::colourOf(view.pixels[y * view.stride + x]);
}

platform::Rect PlayTest::rectOf(platform::Window window) { return sim::windowRect(window); }
