// The menu tests' desktop: the records as start-up leaves them, the shared buffers, and pictures of known colours.
#include "tests/menus/menu_fixture.h"

#include <cstring>
#include <initializer_list>
#include <limits>

#include "platform/clock.h"
#include "platform/raster/raster.h"
#include "records/high_scores.h"

// Builds a simulated desktop on which menu code runs without the real start-up. SetUp resets the
// simulator and the game state, then makes the windows, contexts, pictures and records by hand. A
// test points route at the menu handler it exercises; click, key and send post a message to the
// ball window and pump the queue, and the window procedure passes each message on to route.
// Afterwards the test reads window pixels, or what the simulator recorded since the last mark. The
// route is static, so it outlives one fixture object and has to be cleared between tests.
MenuRoute MenuTest::route = nullptr;

namespace {

platform::LResult testWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam) {
    // Messages of either window reach route with the ball window as their target, and they still
    // go on to the default handling below.
    if (modes.menu && MenuTest::route) {
        MenuTest::route(windows.ball, message, wParam, lParam);
    } else if (message == platform::WmPaint) {
        // Without a route nobody paints, so the pending repaint is cleared here; left pending, it
        // would keep raising paint messages and pump would not run dry.
        platform::validateRect(window, nullptr);
        return 0;
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

// Fills the name with spaces first and copies the text without its terminator, so the padding
// stays behind it: "Player 1" becomes 8 letters and 12 spaces, closed at index 20. The name may
// have at most 20 characters.
void setPlayer(PlayerRecord& player, const char* name) {
    std::memset(player.name, ' ', 20);
    std::memcpy(player.name, name, std::strlen(name));
    player.name[20] = '\0';
    player.score = 0;
    player.red = 100;
    player.green = 220;
    player.blue = 100;
}

// The numbers belong to a work area of 1024 x 738 and have to agree with createWindows: the net
// comes out at left 1024 - 162 = 862 and top 738 - 205 - 372 = 161, the ball at 280, 133 with a
// side of 51. Gravity is 9.8 metres at 85 pixels each, -833.
void setRecordsAsStartUp() {
    screen.workRight = 1024;
    screen.workBottom = 738;
    screen.pixelsPerMetre = 85.0f;
    ball.diameter = 51;
    ball.radius = 25;
    ball.grabOffset = 13;
    ball.windowX = ball.prevWindowX = 280;
    ball.windowY = ball.prevWindowY = 133;
    physics.gravity = -9.8f * 85.0f;
    physics.drag = 0.6f;
    zone = {738 - 370, 1024 - 550, 1024 - 550 - 150, 5};
    net.width = 162;
    net.height = 372;
    net.elevation = 205;
    net.left = 1024 - 162;
    net.top = 738 - 205 - 372;
    settings.maxSpeed = {1300, 1300, 2500, 600};
    settings.mouseSensitivity = {7, 7, 8, 2};
    setPlayer(players[0], "Player 1");
    setPlayer(players[1], "Player 2");
    resetHighScores();
}

}  // namespace

void MenuTest::SetUp() {
    desktop.pollsPerMs = std::numeric_limits<std::uint32_t>::max();   // only sleeps move the clock
    desktop.dataDir = folder.path;
    desktop.currentDir = folder.path;
    // The desktop settings are filled in before this call hands them over, and the windows and
    // pictures are made after it.
    sim::reset(desktop);
    resetGameState();
    createWindows();
    createContexts();
    createPictures();
    setRecordsAsStartUp();
    route = nullptr;
    // Comes last, so that nothing recorded while setting up counts as a test's own output.
    mark();
}

// Contexts go before bitmaps, because newContext leaves its picture selected and GDI does not
// delete a bitmap that a context still holds. The fonts are in no list, so they are named one by
// one.
void MenuTest::TearDown() {
    route = nullptr;
    for (platform::Dc dc : contexts) platform::deleteDC(dc);
    for (platform::Bitmap bitmap : pictures) platform::deleteBitmap(bitmap);
    for (platform::Font font : {gdi.headlineFont, gdi.scoreFont, gdi.smallFont, gdi.entryFont}) platform::deleteFont(font);
}

// Both windows share one class, which must be registered before they are made, and so one window
// procedure. Only the ball window is shown; the net window stays hidden.
void MenuTest::createWindows() {
    windows.instance = platform::programInstance();
    platform::registerClass("Swishbox", testWindowProc, windows.instance, nullptr, platform::ClassBrush::Null);
    windows.ball = platform::createWindow("Swishbox", "Swishbox", platform::WindowStyle::Popup, 280, 133, 51, 51,
                                          windows.instance);
    windows.net = platform::createWindow("Swishbox", "Swishbox Net", platform::WindowStyle::ToolPopup, 862, 161, 162, 372,
                                         windows.instance);
    platform::showWindow(windows.ball, platform::ShowCommand::Show);
}

// The picture stays selected in its context for the whole test. Both handles are listed for
// TearDown, so callers must not delete them; bitmap may be null when the caller does not need the
// picture's handle.
platform::Dc MenuTest::newContext(int width, int height, platform::Bitmap* bitmap) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap picture = platform::createCompatibleBitmap(dc, width, height);
    platform::selectBitmap(dc, picture);
    contexts.push_back(dc);
    pictures.push_back(picture);
    if (bitmap) *bitmap = picture;
    return dc;
}

// Selecting the previous bitmap again before the context goes leaves the new one free, so the code
// under test can select it into a context of its own. TearDown deletes it through the list.
platform::Bitmap MenuTest::solid(int width, int height, platform::Colour colour) {
    platform::Bitmap bitmap = platform::createCompatibleBitmap(nullptr, width, height);
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap previous = platform::selectBitmap(dc, bitmap);
    platform::fillRect(dc, {0, 0, width, height}, colour);
    platform::selectBitmap(dc, previous);
    platform::deleteDC(dc);
    pictures.push_back(bitmap);
    return bitmap;
}

void MenuTest::createContexts() {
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
    platform::fillRect(gdi.underBallDC, {0, 0, 101, 101}, underBallColour);
    gdi.headlineFont = platform::createFont(40, 12, 700, false, "Times New Roman");
    gdi.scoreFont = platform::createFont(15, 0, 400, false, "Courier New");
    gdi.smallFont = platform::createFont(18, 6, 650, false, "Times New Roman");
    gdi.entryFont = platform::createFont(22, 0, 700, false, "Courier New");
}

// The knob is a 10 x 10 square in the middle of its 20 x 20 cell, black around it as the real one is.
void MenuTest::createPictures() {
    const platform::Colour white = platform::rgb(255, 255, 255);
    bitmaps.button1 = solid(35, 35, restingItemColour);
    bitmaps.button2 = solid(35, 35, pressedItemColour);
    for (platform::Bitmap* faces : {&bitmaps.buttonRt, &bitmaps.buttonR2}) {
        *faces = solid(170, 30, restingFaceColour);
        platform::Dc dc = platform::createCompatibleDC(nullptr);
        platform::Bitmap previous = platform::selectBitmap(dc, *faces);
        // The right edge is exclusive: columns 0 to 84 keep the resting face and 85 to 169 get the
        // pressed one, so one 170-wide picture holds both states side by side.
        platform::fillRect(dc, {85, 0, 170, 30}, pressedFaceColour);
        platform::selectBitmap(dc, previous);
        platform::deleteDC(dc);
    }
    bitmaps.slider = solid(120, 22, trackColour);
    bitmaps.knob = solid(20, 20, platform::rgb(0, 0, 0));
    bitmaps.knobMask = solid(20, 20, platform::rgb(0, 0, 0));
    // The pairs copy handles, not pictures, so the fill changes the very bitmaps stored above.
    // Knob and mask get the same square, columns and rows 5 to 14, so white in the mask matches
    // the coloured part of the knob exactly.
    for (auto [picture, colour] : {std::pair{bitmaps.knob, knobColour}, std::pair{bitmaps.knobMask, white}}) {
        platform::Dc dc = platform::createCompatibleDC(nullptr);
        platform::Bitmap previous = platform::selectBitmap(dc, picture);
        platform::fillRect(dc, {5, 5, 15, 15}, colour);
        platform::selectBitmap(dc, previous);
        platform::deleteDC(dc);
    }
}

// Peeking first keeps getMessage from waiting on an empty queue. Messages posted by a handler are
// taken in the same loop; a false getMessage ends it at once.
void MenuTest::pump() {
    platform::Message message;
    while (platform::peekMessage(message)) {
        if (!platform::getMessage(message)) return;
        platform::dispatchMessage(message);
    }
}

// Returns only after the pump has run, so a test can check the results on the next line.
void MenuTest::send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    platform::postMessage(windows.ball, message, wParam, lParam);
    pump();
}

// Posts the button's release alone, with no press before it.
void MenuTest::click(int x, int y) { send(platform::WmLButtonUp, 0, platform::makePointParam(x, y)); }

// The pump does not translate messages, so this key press brings no character message with it.
void MenuTest::key(platform::WParam code) { send(platform::WmKeyDown, code, 0); }

platform::Colour MenuTest::pixel(int x, int y) { return raster::colourOf(sim::windowPixel(windows.ball, x, y)); }

platform::Rect MenuTest::ballRect() { return sim::windowRect(windows.ball); }

std::uint32_t MenuTest::now() { return platform::tickCount(); }

// Stores the current lengths and clears nothing. With 3 texts recorded at the mark and 5 later,
// the readers return those at index 3 and 4. The marks hold only while the records keep growing;
// after a simulator reset a new mark is needed.
void MenuTest::mark() {
    const sim::Records& records = sim::records();
    textMark = records.texts.size();
    soundMark = records.sounds.size();
    urlMark = records.urls.size();
    clipboardMark = records.clipboard.size();
}

// Returns copies, so the result stays valid when later drawing makes the record grow.
std::vector<sim::TextEvent> MenuTest::textEventsSinceMark() const {
    const auto& texts = sim::records().texts;
    return {texts.begin() + std::ptrdiff_t(textMark), texts.end()};
}

std::vector<std::string> MenuTest::textsSinceMark() const {
    std::vector<std::string> texts;
    for (const sim::TextEvent& event : textEventsSinceMark()) texts.push_back(event.text);
    return texts;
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
