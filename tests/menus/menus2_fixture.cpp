// The game as start-up leaves it, with one menu screen up and messages handled as the main loop handles them.
#include "tests/menus/menus2_fixture.h"

#include <algorithm>
#include <limits>

#include "app/startup.h"
#include "platform/clock.h"
#include "platform/raster/raster.h"

// Runs the game's real start-up on a simulated desktop and drives one menu screen through the
// message queue. openScreen switches menu mode and the chosen page on and has it painted; the
// input helpers then post to the ball window and pump until the queue is empty or the menu closes.
// Tests read colours, the window's place, or the texts drawn since the mark.
void StartedMenuTest::SetUp() {
    desktop.pollsPerMs = std::numeric_limits<std::uint32_t>::max();   // only sleeps and waits move the clock
    desktop.dataDir = folder.path;
    desktop.currentDir = folder.path;
    desktop.siteFolder = "/usr/share/swishbox/site";
    sim::reset(desktop);
    resetGameState();
    // A failed start-up leaves SetUp here and GoogleTest skips the test body, but TearDown still
    // runs.
    ASSERT_TRUE(startUp(platform::programInstance(), platform::ShowCommand::ShowNormal));
    mark();
}

void StartedMenuTest::TearDown() { releaseAssets(); }

// The menu record is cleared before page is set, so a flag inside that record survives. Menu mode
// must be on before the paint is sent, or pump would handle nothing.
void StartedMenuTest::openScreen(int& page) {
    menu = {};
    menu.titleShown = 0;
    menu.restoreBallImage = 0;
    menu.windowX = 100;
    menu.windowY = 80;
    modes.menu = 1;
    page = 1;
    send(platform::WmPaint, 0, 0);
}

// Back in play the frame tick answers the repaints, so the pumping stops there.
void StartedMenuTest::pump() {
    platform::Message message;
    // The mode is read again before each message, so one that closes the menu leaves the rest
    // queued.
    while (modes.menu && platform::peekMessage(message)) {
        if (!platform::getMessage(message)) return;
        // Translation turns a key press into a character message as well, so press can lead to
        // both, while type posts the character alone.
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
}

void StartedMenuTest::send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    platform::postMessage(windows.ball, message, wParam, lParam);
    pump();
}

void StartedMenuTest::click(int x, int y) { send(platform::WmLButtonUp, 0, platform::makePointParam(x, y)); }

void StartedMenuTest::drag(int x, int y, platform::WParam buttons) {
    send(platform::WmMouseMove, buttons, platform::makePointParam(x, y));
}

void StartedMenuTest::type(platform::WParam code) { send(platform::WmChar, code, 0); }

void StartedMenuTest::press(platform::WParam key) { send(platform::WmKeyDown, key, 0); }

platform::Colour StartedMenuTest::windowColour(int x, int y) {
    return raster::colourOf(sim::windowPixel(windows.ball, x, y));
}

// The stride counts pixels, not bytes: with a stride of 170, the point 85, 2 is element 2 * 170 +
// 85 = 425. The point must lie inside the picture.
platform::Colour StartedMenuTest::bitmapColour(platform::Bitmap bitmap, int x, int y) {
    const raster::PixelView view = raster::bitmapPixels(bitmap);
    return raster::colourOf(view.pixels[y * view.stride + x]);
}

// Selecting returns the bitmap held before, so taking it out and putting it back is how its handle
// is learned.
platform::Bitmap StartedMenuTest::selectedIn(platform::Dc dc) {
    platform::Bitmap held = platform::selectBitmap(dc, nullptr);
    platform::selectBitmap(dc, held);
    return held;
}

platform::Rect StartedMenuTest::ballRect() { return sim::windowRect(windows.ball); }

std::uint32_t StartedMenuTest::now() { return platform::tickCount(); }

void StartedMenuTest::mark() { textMark = sim::records().texts.size(); }

std::vector<sim::TextEvent> StartedMenuTest::textsSinceMark() const {
    const auto& texts = sim::records().texts;
    return {texts.begin() + std::ptrdiff_t(textMark), texts.end()};
}

// Matches a whole recorded text, not a part of one.
bool StartedMenuTest::drewText(const std::string& text) const {
    const std::vector<sim::TextEvent> texts = textsSinceMark();
    return std::any_of(texts.begin(), texts.end(), [&](const sim::TextEvent& event) { return event.text == text; });
}
