// The simulated screen: unpainted windows, traces left by moves, what lies beneath, composition and stacking.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/raster/raster.h"
#include "platform/raster/window_pixels.h"
#include "platform/sim/sim.h"
#include "tests/support/run_game.h"
#include "tests/support/sim_desktop.h"

namespace {

using platform::Rect;
using support::fill;
using support::pixelOf;

const platform::Colour red = platform::rgb(220, 30, 30);
const platform::Colour blue = platform::rgb(30, 30, 220);

// Takes screen coordinates. Tests with a window at (10, 10) therefore add 10 to the window's own.
bool showsDesktop(int x, int y) { return sim::screenPixel(x, y) == sim::desktopPixel(x, y); }

class PlainScreen : public support::SimDesktopTest {};

TEST_F(PlainScreen, UnpaintedWindowShowsWhatIsBeneathAndPaintingShows) {
    platform::Window window = open("w", 40, 30, 50, 40);
    // (49, 39) is the last pixel of the 50 by 40 window, so the far corner is covered too.
    for (auto [x, y] : {std::pair{0, 0}, {49, 39}, {17, 23}}) EXPECT_EQ(sim::windowPixel(window, x, y), sim::desktopPixel(40 + x, 30 + y));
    fill(window, {0, 0, 10, 10}, red);
    EXPECT_EQ(sim::screenPixel(45, 35), pixelOf(red));
    EXPECT_EQ(sim::windowPixel(window, 5, 5), pixelOf(red));
    // This is (15, 15) in the window, beyond the painted 10 by 10 corner.
    EXPECT_TRUE(showsDesktop(55, 45));
}

TEST_F(PlainScreen, ScreenPatternShowsNeighbouringSquaresApart) {
    EXPECT_NE(sim::desktopPixel(5, 5), sim::desktopPixel(21, 5));
    EXPECT_NE(sim::desktopPixel(5, 5), sim::desktopPixel(5, 21));
}

// The window's new place shows the framebuffer as it is; the place it left is the desktop's to repaint.
TEST_F(PlainScreen, MoveCarriesNoPixelsAndTheDesktopRepaintsWhatWasLeft) {
    // Runs once with a desktop that repaints at once and once with one that takes 40 ms.
    for (std::uint32_t delay : {0u, 40u}) {
        SCOPED_TRACE(delay);
        sim::Config config;
        config.desktopRepaintDelay = delay;
        start(config);
        platform::Window window = open("w", 10, 10, 30, 30);
        fill(window, {0, 0, 30, 30}, red);
        // The window covered columns 10 to 39 and now covers 25 to 54. Its column 0 lies at 25,
        // which was red before, and its column 20 at 45, which it had not covered. Columns 10 to
        // 24 are left behind.
        platform::moveWindow(window, 25, 10, 30, 30, true);
        EXPECT_EQ(sim::windowPixel(window, 0, 5), pixelOf(red)) << "the overlap keeps the old pixels";
        EXPECT_EQ(sim::windowPixel(window, 20, 5), sim::desktopPixel(45, 15)) << "the new part shows the desktop";
        // An equality and not just a truth: with a delay, the red trace must still be there.
        EXPECT_EQ(showsDesktop(12, 15), delay == 0);
        platform::sleepMs(delay);
        EXPECT_TRUE(showsDesktop(12, 15));
        EXPECT_EQ(sim::windowPixel(window, 0, 5), pixelOf(red)) << "the desktop never paints over a window";
    }
}

TEST_F(PlainScreen, HidingAndCollapsingLeaveTheWholeWindowToTheDesktop) {
    platform::Window hidden = open("a", 10, 10, 20, 20);
    platform::Window collapsed = open("b", 60, 10, 20, 20);
    fill(hidden, {0, 0, 20, 20}, red);
    fill(collapsed, {0, 0, 20, 20}, red);
    platform::showWindow(hidden, platform::ShowCommand::Hide);
    // A window of no size covers nothing, so its whole old area is left behind, just as when it is
    // hidden.
    platform::moveWindow(collapsed, 0, 0, 0, 0, true);
    EXPECT_TRUE(showsDesktop(15, 15));
    EXPECT_TRUE(showsDesktop(65, 15));
}

// The first window a program makes stays on top, so it is the one above here.
TEST_F(PlainScreen, WindowBeneathGetsTheLeftAreaAndKeepsStalePixels) {
    platform::Window above = open("above", 20, 20, 30, 30);
    platform::Window beneath = open("beneath", 0, 0, 100, 100);
    fill(beneath, {0, 0, 100, 100}, blue);
    fill(above, {0, 0, 30, 30}, red);
    // A null rectangle validates the whole window, so the update area read below can come only
    // from the move.
    platform::validateRect(beneath, nullptr);
    // The new place begins at 60 and does not touch the old one, which spans 20 to 50. The whole
    // old square is therefore uncovered.
    platform::moveWindow(above, 60, 60, 30, 30, false);
    Rect update;
    ASSERT_TRUE(platform::getUpdateRect(beneath, &update));
    EXPECT_EQ(update.left, 20);
    EXPECT_EQ(update.top, 20);
    EXPECT_EQ(update.right, 50);
    EXPECT_EQ(update.bottom, 50);
    EXPECT_EQ(sim::screenPixel(25, 25), pixelOf(red)) << "stale until the window beneath repairs it";
}

TEST_F(PlainScreen, DrawingIsClippedToWhatTheWindowShows) {
    platform::Window above = open("above", 20, 20, 30, 30);
    platform::Window beneath = open("beneath", 0, 0, 100, 100);
    fill(above, {0, 0, 30, 30}, red);
    // This fill covers the whole window, including the square that lies under `above`. That square
    // must stay red, though it was painted earlier.
    fill(beneath, {0, 0, 100, 100}, blue);
    EXPECT_EQ(sim::screenPixel(30, 30), pixelOf(red));
    EXPECT_EQ(sim::screenPixel(10, 10), pixelOf(blue));
    EXPECT_EQ(sim::windowPixel(beneath, 30, 30), pixelOf(red)) << "reading a covered part reads the screen";
}

// A copy that lands wholly beside the window, as the scoreboard does into a window that is still the menu's size.
TEST_F(PlainScreen, ACopyBesideTheWindowChangesNothing) {
    platform::Window window = open("w", 20, 20, 40, 30);
    platform::Dc memory = platform::createCompatibleDC(nullptr);
    platform::Bitmap picture = platform::createCompatibleBitmap(nullptr, 200, 40);
    platform::selectBitmap(memory, picture);
    platform::fillRect(memory, {0, 0, 200, 40}, red);
    // The whole screen is kept, not just the window, so a copy that strayed outside the window
    // would show up as well.
    const std::vector<std::uint32_t> before = sim::screenAsSeen();
    platform::Dc dc = platform::getDC(window);
    // The window is 40 by 30. The three targets start to the right of it at 100, end to the left
    // of it at -30, and start below it at 50. Each reads from inside the 200 by 40 picture, so it
    // is the target alone that is out of reach.
    for (Rect beside : {Rect{100, 5, 243, 19}, Rect{-180, 5, -30, 19}, Rect{5, 50, 150, 64}})
        platform::bitBlt(dc, beside.left, beside.top, beside.right - beside.left, beside.bottom - beside.top, memory, 0, 20,
                         platform::Rop::SrcCopy);
    platform::releaseDC(window, dc);
    EXPECT_EQ(sim::screenAsSeen(), before);
    platform::deleteDC(memory);
    platform::deleteBitmap(picture);
}

TEST_F(PlainScreen, TheFirstWindowStaysAboveLaterOnesAndClicksRaiseTheRest) {
    platform::Window first = open("first", 0, 0, 40, 40);
    platform::Window second = open("second", 30, 30, 60, 60);
    // The overlaps give each click one question: (35, 35) lies in the first and second windows,
    // (50, 50) in the second and third.
    platform::Window third = open("third", 40, 40, 60, 60);
    sim::Script script;
    sim::ScriptError error;
    ASSERT_TRUE(sim::parseScript("move 35 35\ndown left\nup left\nmove 50 50\ndown left\n", script, error));
    sim::loadScript(script);
    platform::Message message;
    std::vector<platform::Window> clicked;
    // Looks before it takes. Nothing here paints, so a paint message would keep coming back, and
    // the loop ends when one is next in the queue. Messages are not dispatched, since just the
    // window each click was sent to matters.
    while (platform::peekMessage(message) && message.message != platform::WmPaint && platform::getMessage(message))
        if (message.message == platform::WmLButtonDown) clicked.push_back(message.window);
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0], first) << "the first window stays on top of a later one";
    EXPECT_EQ(clicked[1], third) << "the last created of the others is on top";
    platform::setFocus(second);
    // Drawing is clipped to the visible part, so the fill shows at (50, 50) only if the focus has
    // raised this window above the third.
    fill(second, {0, 0, 60, 60}, blue);
    EXPECT_EQ(sim::screenPixel(50, 50), pixelOf(blue)) << "a window given the focus comes above the others";
    EXPECT_NE(sim::screenPixel(35, 35), pixelOf(blue)) << "but not above the first";
}

TEST_F(PlainScreen, ShownCaretIsAnInvertedBarOnlyOnTheScreenAsSeen) {
    platform::Window window = open("w", 10, 10, 50, 50);
    fill(window, {0, 0, 50, 50}, red);
    platform::createCaret(window, 2, 10);
    platform::setCaretPos(5, 5);
    platform::showCaret(window);
    // The bar is 2 wide and 10 high at (5, 5) in the window, so it covers screen columns 15 and 16
    // from row 15 on. The exclusive or flips all three colour bytes of the red beneath.
    EXPECT_EQ(sim::screenPixel(16, 15), pixelOf(red) ^ 0x00FFFFFF);
    // The same point read through the window stays red, because the caret is laid over the picture
    // and not drawn into the window's pixels.
    EXPECT_EQ(sim::windowPixel(window, 6, 5), pixelOf(red));
    platform::hideCaret(window);
    EXPECT_EQ(sim::screenPixel(16, 15), pixelOf(red));
}

TEST_F(PlainScreen, ScreenshotHoldsTheScreenAsSeen) {
    support::TestFolder folder;
    platform::Window window = open("w", 10, 10, 50, 50);
    fill(window, {0, 0, 50, 50}, red);
    std::filesystem::path file = folder.path / "shot.png";
    ASSERT_TRUE(sim::saveScreenshot(file));
    // Reading the file back checks the stored pixels, not just that a file was written.
    platform::Bitmap shot = platform::loadImageFile(file.string().c_str());
    raster::PixelView view = raster::bitmapPixels(shot);
    // The size is asserted first, because the fixed positions below would lie outside a smaller
    // picture.
    ASSERT_EQ(view.width, 200);
    ASSERT_EQ(view.height, 150);
    // (20, 20) lies inside the red window and (100, 100) on the bare desktop.
    EXPECT_EQ(view.pixels[20 * view.stride + 20], pixelOf(red));
    EXPECT_EQ(view.pixels[100 * view.stride + 100], sim::desktopPixel(100, 100));
    platform::deleteBitmap(shot);
}

// Here each window has pixels of its own that are laid over the desktop, unlike in PlainScreen,
// where windows share the screen's pixels. The delay of 40 ms is set so that a trace left by a
// move would be noticed.
class ComposedScreen : public support::SimDesktopTest {
protected:
    void SetUp() override {
        sim::Config config;
        config.composited = true;
        config.desktopRepaintDelay = 40;
        start(config);
    }
};

TEST_F(ComposedScreen, ClearPixelsAreSeeThroughAndAMoveOrResizeStartsClear) {
    platform::Window window = open("w", 10, 10, 40, 40);
    EXPECT_EQ(sim::windowPixel(window, 5, 5), raster::clearPixel);
    EXPECT_TRUE(showsDesktop(15, 15));
    fill(window, {0, 0, 10, 10}, red);
    EXPECT_EQ(sim::screenPixel(15, 15), pixelOf(red));
    // The screen is 200 wide and stored row by row, so this is the pixel (15, 15).
    EXPECT_EQ(sim::screenAsSeen()[15 * 200 + 15], pixelOf(red));
    EXPECT_TRUE(showsDesktop(25, 25));
    // Same place and same size, so this is no move at all and must not clear the window.
    platform::moveWindow(window, 10, 10, 40, 40, true);
    EXPECT_EQ(sim::screenPixel(15, 15), pixelOf(red)) << "staying put keeps the pixels";
    platform::moveWindow(window, 100, 10, 40, 40, true);
    EXPECT_EQ(sim::windowPixel(window, 5, 5), raster::clearPixel) << "a move starts clear";
    EXPECT_TRUE(showsDesktop(15, 15)) << "and leaves no trace, whatever the desktop's delay";
    EXPECT_TRUE(showsDesktop(105, 15));
    fill(window, {0, 0, 10, 10}, red);
    // Just the width changes, from 40 to 41, and that alone is enough to clear the window.
    platform::moveWindow(window, 100, 10, 41, 40, true);
    EXPECT_EQ(sim::windowPixel(window, 5, 5), raster::clearPixel) << "so does a resize";
}

TEST_F(ComposedScreen, CaptureFillsTheWindowWithTheDesktopForItsNextMove) {
    platform::Window cover = open("cover", 0, 0, 30, 30);
    fill(cover, {0, 0, 30, 30}, blue);
    // The window starts at a single pixel and grows over the whole screen after the capture, so
    // the captured picture must have the size of the screen and not of the window.
    platform::Window window = open("w", 50, 50, 1, 1);
    platform::captureScreenInto(window);
    platform::moveWindow(window, 0, 0, 200, 150, true);
    // The first point lies where the blue window is, yet must show the desktop: windows do not get
    // into the capture.
    for (auto [x, y] : {std::pair{10, 10}, {120, 90}, {199, 149}}) EXPECT_EQ(sim::windowPixel(window, x, y), sim::desktopPixel(x, y));
    // A second move follows the ordinary rule again and starts clear.
    platform::moveWindow(window, 0, 0, 100, 100, true);
    EXPECT_EQ(sim::windowPixel(window, 10, 10), raster::clearPixel) << "the capture serves one move";
}

TEST_F(PlainScreen, CaptureDoesNothingWithoutComposition) {
    platform::Window window = open("w", 10, 10, 30, 30);
    fill(window, {0, 0, 30, 30}, red);
    platform::captureScreenInto(window);
    EXPECT_EQ(sim::windowPixel(window, 5, 5), pixelOf(red));
}

}  // namespace
