// The menu tests' fixture: the desktop of known pictures, or the game started for real, and the helpers both share.
#include "tests/screens/menu_fixture.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "app/startup.h"
#include "files/high_scores.h"
#include "platform/clock.h"
#include "platform/common/point_param.h"
#include "platform/raster/raster.h"
#include "tests/support/solid_pictures.h"

// Puts the menus on a simulated desktop, feeds them window messages and reads back what they drew
// and recorded. MenuTest builds windows, buffers and plain pictures by hand and passes messages to
// the procedure in route; StartedMenuTest runs the real start-up instead. Input helpers go through
// send, which posts to the ball window and lets pump work the queue. Checks read pixels, or the
// records added since the last mark.
MenuRoute MenuTest::route = nullptr;
// Static, so its value outlives a test; both SetUp functions set it before a message can reach
// pump, which behaves differently for the two fixtures.
bool MenuTest::started = false;

namespace {

platform::LResult testWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam) {
    if (modes.menu && MenuTest::route) {
        // The route gets the ball window whichever window the message came for, and the default
        // handling below still follows.
        MenuTest::route(windows.ball, message, wParam, lParam);
    } else if (message == platform::WmPaint) {
        // An area left invalid would bring WM_PAINT back again and again, and pump would never
        // find the queue empty.
        platform::validateRect(window, nullptr);
        return 0;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

// What the menus read beyond the records both fixtures share.
void setMenuRecords() {
    support::setRecordsAsStartUp();
    ball.windowX = ball.prevWindowX = 280;
    ball.windowY = ball.prevWindowY = 133;
    settings.mouseSensitivity = {7, 7, 8, 2};
    resetHighScores();
}

}  // namespace

// Hands desktop to the simulation, so a derived fixture must make its changes to desktop before
// this runs: in its constructor, or before it calls the base SetUp.
void MenuTest::prepareDesktop() {
    desktop.pollsPerMs = std::numeric_limits<std::uint32_t>::max();   // only sleeps and waits move the clock
    desktop.dataDir = folder.path;
    desktop.currentDir = folder.path;
    desktop.siteFolder = installedPages;
    sim::reset(desktop);
    resetGameState();
}

void MenuTest::SetUp() {
    started = false;
    prepareDesktop();
    support::createGameWindows(testWindowProc);
    support::createGameBuffers(buffers);
    platform::fillRect(gdi.underBallDC, {0, 0, 101, 101}, underBallColour);
    createPictures();
    setMenuRecords();
    // Messages get plain handling until a derived SetUp names a procedure, which it must do after
    // this call.
    route = nullptr;
    mark();
}

void MenuTest::TearDown() {
    route = nullptr;
    support::releaseGameBuffers(buffers);
}

// Does not call MenuTest::SetUp: windows, buffers and pictures come from startUp, and TearDown
// gives them back through releaseAssets instead of releaseGameBuffers.
void StartedMenuTest::SetUp() {
    started = true;
    prepareDesktop();
    ASSERT_TRUE(startUp(platform::programInstance(), platform::ShowCommand::ShowNormal));
    mark();
}

void StartedMenuTest::TearDown() { releaseAssets(); }

void MenuTest::openScreen(MenuPage page, int helpTopic) {
    menu = {};
    // Marks the ball picture as already taken off the window, which the first menu message would
    // otherwise do.
    menu.restoreBallImage = 0;
    menu.windowX = 100;
    menu.windowY = 80;
    // Must be on before the paint is sent: without it the test procedure skips the route, and pump
    // in the started game handles nothing.
    modes.menu = 1;
    menu.page = page;
    menu.helpTopic = helpTopic;
    send(platform::WmPaint, 0, 0);
}

platform::Bitmap MenuTest::solid(int width, int height, platform::Colour colour) {
    platform::Bitmap bitmap = support::solidBitmap(width, height, colour);
    // The buffers own the picture from here on, so a caller must not free it.
    buffers.pictures.push_back(bitmap);
    return bitmap;
}

// The knob is a 10 x 10 square in the middle of its 20 x 20 cell, black around it as the real one is.
void MenuTest::createPictures() {
    const platform::Colour white = platform::rgb(255, 255, 255);
    bitmaps.button1 = solid(35, 35, restingItemColour);
    bitmaps.button2 = solid(35, 35, pressedItemColour);
    for (platform::Bitmap* faces : {&bitmaps.buttonRt, &bitmaps.buttonR2}) {
        *faces = solid(170, 30, restingFaceColour);
        // The left 85 columns keep the resting colour and the right 85 get the pressed one, so a
        // pixel on a drawn button tells which half was copied.
        support::fillBitmap(*faces, {85, 0, 170, 30}, pressedFaceColour);
    }
    bitmaps.slider = solid(120, 22, trackColour);
    bitmaps.knob = solid(20, 20, platform::rgb(0, 0, 0));
    bitmaps.knobMask = solid(20, 20, platform::rgb(0, 0, 0));
    for (auto [picture, colour] : {std::pair{bitmaps.knob, knobColour}, std::pair{bitmaps.knobMask, white}})
        support::fillBitmap(picture, {5, 5, 15, 15}, colour);
}

void MenuTest::pump() {
    platform::Message message;
    // Peeking leaves the message queued and getMessage takes it off; without the peek, getMessage
    // would wait on an empty queue.
    while ((!started || modes.menu) && platform::peekMessage(message)) {
        if (!platform::getMessage(message)) return;
        // Turns key presses into characters for the real game; in the hand-built fixture
        // characters come from type() alone.
        if (started) platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
}

void MenuTest::send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    platform::postMessage(windows.ball, message, wParam, lParam);
    pump();
}

void MenuTest::click(int x, int y) { send(platform::WmLButtonUp, 0, platform::makePointParam(x, y)); }

void MenuTest::drag(int x, int y, platform::WParam buttons) {
    send(platform::WmMouseMove, buttons, platform::makePointParam(x, y));
}

void MenuTest::key(platform::WParam code) { send(platform::WmKeyDown, code, 0); }

void MenuTest::type(platform::WParam code) { send(platform::WmChar, code, 0); }

platform::Colour MenuTest::pixel(int x, int y) { return raster::colourOf(sim::windowPixel(windows.ball, x, y)); }

platform::Colour MenuTest::bitmapColour(platform::Bitmap bitmap, int x, int y) {
    const raster::PixelView view = raster::bitmapPixels(bitmap);
    // The stride counts pixels, not bytes, and x and y must lie inside the bitmap.
    return raster::colourOf(view.pixels[y * view.stride + x]);
}

platform::Bitmap MenuTest::selectedIn(platform::Dc dc) {
    // Selecting returns the bitmap held until then, so selecting nothing reads it and the second
    // call restores it.
    platform::Bitmap held = platform::selectBitmap(dc, nullptr);
    platform::selectBitmap(dc, held);
    return held;
}

platform::Rect MenuTest::ballRect() { return sim::windowRect(windows.ball); }

std::uint32_t MenuTest::now() { return platform::tickCount(); }

void MenuTest::mark() {
    // Keeps counts rather than iterators, which would not survive the growth of the lists.
    const sim::Records& records = sim::records();
    textMark = records.texts.size();
    soundMark = records.sounds.size();
    urlMark = records.urls.size();
    clipboardMark = records.clipboard.size();
}

std::vector<sim::TextEvent> MenuTest::textEventsSinceMark() const {
    const auto& texts = sim::records().texts;
    return {texts.begin() + std::ptrdiff_t(textMark), texts.end()};
}

std::vector<std::string> MenuTest::textsSinceMark() const {
    std::vector<std::string> texts;
    for (const sim::TextEvent& event : textEventsSinceMark()) texts.push_back(event.text);
    return texts;
}

bool MenuTest::drewText(const std::string& text) const {
    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    // The whole text must match; a part of a longer line does not count.
    return std::any_of(texts.begin(), texts.end(), [&](const sim::TextEvent& event) { return event.text == text; });
}

std::vector<std::string> MenuTest::soundsSinceMark() const {
    std::vector<std::string> names;
    const auto& sounds = sim::records().sounds;
    for (std::size_t i = soundMark; i < sounds.size(); ++i) names.push_back(sounds[i].name);
    return names;
}

std::vector<std::string> MenuTest::urlsSinceMark() const {
    std::vector<std::string> urls;
    const auto& events = sim::records().urls;
    for (std::size_t i = urlMark; i < events.size(); ++i) urls.push_back(events[i].text);
    return urls;
}

std::vector<std::string> MenuTest::clipboardSinceMark() const {
    std::vector<std::string> texts;
    const auto& events = sim::records().clipboard;
    for (std::size_t i = clipboardMark; i < events.size(); ++i) texts.push_back(events[i].text);
    return texts;
}
