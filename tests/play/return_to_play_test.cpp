// The return to play: window placement and the toss in both display modes, the backdrop and the zone lines.
#include "platform/raster/raster.h"
#include "platform/window.h"
#include "play/return_to_play.h"
#include "play_fixture.h"
#include "tests/support/run_game.h"
#include "tests/support/solid_pictures.h"

namespace {

// Leaves the menu through returnToPlay and checks that the ball, the net, the backdrop and the
// drawing contexts are ready for play again. SetUp puts the game into a menu state whose values
// differ from those expected afterwards, so each check proves that the return wrote them. One test
// covers the net-window mode; the full-screen tests choose a backdrop through the options before
// the call and then sample single pixels of the ball's window. Solid colours make one pixel enough
// to tell which layer lies on top.
constexpr platform::Colour blue = platform::rgb(24, 24, 200);
constexpr platform::Colour red = platform::rgb(200, 24, 24);
constexpr platform::Colour pictureColour = platform::rgb(70, 140, 210);
constexpr platform::Colour panelColour = platform::rgb(230, 230, 90);
constexpr const char* standardGamesText = "High Scores are recorded for STANDARD games only";

class ReturnToPlayTest : public PlayTest {
protected:
    // The base class resets the game state, so it must run before the menu state is written.
    void SetUp() override {
        PlayTest::SetUp();
        modes.menu = 1;
        menu.restoreBallImage = 0;
        ball.atRest = 1;
        ball.dragging = 1;   // the menu was opened while the ball was held
        ball.bounceSoundCount = 3;
        // The contact heights still belong to the old elevation here (343 and 349), so the heights
        // expected later show that the return computes them anew.
        net.elevation = 300;   // changed on CUSTOMIZE while in the menu
    }
    // The bitmaps belong to this fixture; the handles stay null in tests that don't call
    // givePictures.
    void TearDown() override {
        for (platform::Bitmap bitmap : {picture, panel}) platform::deleteBitmap(bitmap);
        PlayTest::TearDown();
    }
    void givePictures() {
        // The picture is far smaller than the 1024 x 738 work area, so finding its colour at (700,
        // 100) shows that the backdrop fills more than one copy's space at the corner.
        picture = support::solidBitmap(200, 100, pictureColour);
        panel = support::solidBitmap(300, 100, panelColour);
        bitmaps.backPicture = picture;
        bitmaps.backPictureWidth = 200;
        bitmaps.backPictureHeight = 100;
        bitmaps.message = panel;
    }
    static int ballCollapses() { return support::collapsesOf("Swishbox"); }
    static void expectBackInPlayWithTheToss() {
        EXPECT_EQ(modes.menu, 0);
        EXPECT_EQ(menu.restoreBallImage, 1);
        EXPECT_EQ(ball.atRest, 0);
        EXPECT_EQ(ball.dragging, 0);
        EXPECT_EQ(ball.bounceSoundCount, 0);
        EXPECT_EQ(ball.launchVX, -400.0f);
        EXPECT_EQ(ball.launchVY, 500.0f);
        // The toss starts from half the work area, 1024 / 2 and 738 / 2, leftward and up.
        EXPECT_EQ(ball.launchX, 512.0f);
        EXPECT_EQ(ball.launchY, float(738 - 369));
        EXPECT_EQ(ball.windowX, 512);
        EXPECT_EQ(ball.windowY, 369);
        // Elevation 300 plus the net's 372, less 234 down from its top, gives 438.
        EXPECT_EQ(net.contact[1].height, 300 + 372 - 234);
        EXPECT_EQ(net.contact[2].height, 300 + 372 - 234);
        EXPECT_EQ(net.contact[3].height, 300 + 372 - 228);
    }

    platform::Bitmap picture = nullptr;
    platform::Bitmap panel = nullptr;
};

TEST_F(ReturnToPlayTest, NetWindowModePutsTheBallInTheMiddleAndShowsTheNet) {
    std::uint32_t start = sim::elapsedMs();
    returnToPlay();
    // The time passed goes with the collapses counted next: two take 400 ms here, while the
    // full-screen return makes one in 200 ms.
    EXPECT_EQ(sim::elapsedMs() - start, 400u);
    EXPECT_EQ(ballCollapses(), 2);
    expectBackInPlayWithTheToss();
    EXPECT_EQ(modes.fullScreen, 0);
    platform::Rect rect = rectOf(windows.ball);
    EXPECT_EQ(rect.left, 512);
    EXPECT_EQ(rect.top, 369);
    EXPECT_EQ(rect.right, 512 + 51);
    EXPECT_EQ(rect.bottom, 369 + 51);
    EXPECT_TRUE(sim::windowVisible(windows.net));
    EXPECT_EQ(sim::focusWindow(), windows.ball);
    EXPECT_EQ(textsOn("").back(), standardGamesText);
    EXPECT_EQ(ticker.visibleWidth, 2);
    EXPECT_EQ(tickerFullScreen.visibleWidth, 1);
    // Rows of this bitmap are 101 pixels long, so index 1020 is pixel (10, 10). It must match the
    // desktop 10 px in from the ball window's corner, which is what the ball will uncover when it
    // moves.
    std::uint32_t under = raster::bitmapPixels(gdi.underBallBitmap).pixels[10 * 101 + 10];
    EXPECT_EQ(under, sim::desktopPixel(512 + 10, 369 + 10));
    // The basket animation's backdrop: what the net window showed under its lower net.
    platform::Rect netRect = rectOf(windows.net);
    // Pixel (10, 10) of the 96 px wide backdrop matches (50, 248) in the net window, so the saved
    // area starts at (40, 238) there.
    std::uint32_t behindNet = raster::bitmapPixels(gdi.netUnderBitmap).pixels[10 * 96 + 10];
    EXPECT_EQ(behindNet, sim::desktopPixel(netRect.left + 50, netRect.top + 248));
}

TEST_F(ReturnToPlayTest, PlayPicturesGoBackIntoTheContextsTheMenusBorrow) {
    platform::Bitmap borrowedA = support::solidBitmap(8, 8, panelColour);
    platform::Bitmap borrowedB = support::solidBitmap(8, 8, panelColour);
    // Stands in for a menu that left its own bitmaps selected in the two shared contexts.
    platform::selectBitmap(gdi.imageDC, borrowedA);
    platform::selectBitmap(gdi.spriteDC, borrowedB);
    returnToPlay();
    // Selecting a bitmap returns the one it replaces, which reveals what returnToPlay had put
    // there. It also puts the borrowed one back in.
    EXPECT_EQ(platform::selectBitmap(gdi.imageDC, borrowedA), bitmaps.netSwishMask);
    EXPECT_EQ(platform::selectBitmap(gdi.spriteDC, borrowedB), gdi.netUnderBitmap);
    // The borrowed bitmaps must be out of the contexts before they are deleted, and the play
    // pictures must be back in.
    platform::selectBitmap(gdi.imageDC, bitmaps.netSwishMask);
    platform::selectBitmap(gdi.spriteDC, gdi.netUnderBitmap);
    platform::deleteBitmap(borrowedA);
    platform::deleteBitmap(borrowedB);
}

enum class Shows { Picture, Panel, Desktop, Blue, Red };

// The last four fields name what four sample points show: the message panel's corner, an open part
// of the backdrop, and one point on each of two zone lines.
struct FullScreenCase {
    const char* name;
    int backgroundPicture, freezeBackground, pictureFile, showMessage, showShotZone;
    Shows atPanel, atOpenSpace, atThreePointLine, atZoneTop;
};

class FullScreenTest : public ReturnToPlayTest, public ::testing::WithParamInterface<FullScreenCase> {
protected:
    void expectShows(int x, int y, Shows what) {
        std::uint32_t seen = windowColour(windows.ball, x, y);
        switch (what) {
        case Shows::Picture: EXPECT_EQ(seen, pictureColour) << x << ", " << y; break;
        case Shows::Panel: EXPECT_EQ(seen, panelColour) << x << ", " << y; break;
        case Shows::Blue: EXPECT_EQ(seen, blue) << x << ", " << y; break;
        case Shows::Red: EXPECT_EQ(seen, red) << x << ", " << y; break;
        // The desktop has no single colour, so raw pixels are compared. The window starts at (0,
        // 0), so the same x and y serve for both.
        case Shows::Desktop: EXPECT_EQ(sim::windowPixel(windows.ball, x, y), sim::desktopPixel(x, y)) << x << ", " << y; break;
        }
    }
};

TEST_P(FullScreenTest, BallWindowCoversTheWorkAreaOverTheChosenBackdrop) {
    const FullScreenCase& c = GetParam();
    options.backgroundPicture = c.backgroundPicture;
    options.freezeBackground = c.freezeBackground;
    options.showMessage = c.showMessage;
    options.showShotZone = c.showShotZone;
    // Without this call a case that asks for the picture has no bitmap, and the desktop is
    // expected in its place.
    if (c.pictureFile) givePictures();
    std::uint32_t start = sim::elapsedMs();
    returnToPlay();
    EXPECT_EQ(sim::elapsedMs() - start, 200u);
    EXPECT_EQ(ballCollapses(), 1);
    expectBackInPlayWithTheToss();
    EXPECT_EQ(modes.fullScreen, 1);
    platform::Rect rect = rectOf(windows.ball);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 738);
    EXPECT_FALSE(sim::windowVisible(windows.net));
    // 738 - 300 - 372 puts the net's top at 66.
    EXPECT_EQ(net.top, 738 - 300 - 372);
    EXPECT_EQ(windowColour(windows.ball, net.left + 80, net.top + 200), netColour);
    EXPECT_EQ(tickerFullScreen.visibleWidth, 2);
    EXPECT_EQ(ticker.visibleWidth, 1);
    // The net's saved backdrop must come from the chosen background, or the basket animation would
    // restore the wrong pixels.
    std::uint32_t behindNet = raster::bitmapPixels(gdi.netUnderBitmap).pixels[10 * 96 + 10];
    if (c.atOpenSpace == Shows::Picture) EXPECT_EQ(raster::colourOf(behindNet), pictureColour);
    else EXPECT_EQ(behindNet, sim::desktopPixel(net.left + 50, net.top + 248));
    expectShows(20, 20, c.atPanel);
    expectShows(700, 100, c.atOpenSpace);
    expectShows(324 + 51 - 3, 600, c.atThreePointLine);   // the line's far edge is at x 375
    expectShows(100, 368 + 51 - 3, c.atZoneTop);
    // The zone's edges: the limit line at x 520..524, nothing beside the lines.
    if (c.showShotZone) {
        expectShows(524, 600, Shows::Red);
        // Each of these points lies just outside a line, so a line drawn too wide or too long
        // fails here.
        EXPECT_NE(windowColour(windows.ball, 525, 600), red);
        EXPECT_NE(windowColour(windows.ball, 525, 416), red);
        EXPECT_NE(windowColour(windows.ball, 369, 600), blue);
        EXPECT_NE(windowColour(windows.ball, 100, 419), red);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backdrops, FullScreenTest,
    ::testing::Values(
        FullScreenCase{"FrozenDesktop", 0, 1, 0, 1, 1, Shows::Desktop, Shows::Desktop, Shows::Blue, Shows::Red},
        FullScreenCase{"FrozenWithoutZone", 0, 1, 0, 1, 0, Shows::Desktop, Shows::Desktop, Shows::Desktop, Shows::Desktop},
        FullScreenCase{"PictureWithPanel", 1, 0, 1, 1, 1, Shows::Panel, Shows::Picture, Shows::Blue, Shows::Red},
        FullScreenCase{"PictureWithoutPanel", 1, 0, 1, 0, 0, Shows::Picture, Shows::Picture, Shows::Picture, Shows::Picture},
        FullScreenCase{"PictureFileMissing", 1, 0, 0, 1, 0, Shows::Desktop, Shows::Desktop, Shows::Desktop, Shows::Desktop}),
    [](const auto& info) { return std::string(info.param.name); });

class CompositedDesktopTest : public ReturnToPlayTest {
protected:
    // SetUp passes desktop to sim::reset, so setting this in the test body would come too late.
    CompositedDesktopTest() { desktop.composited = true; }
};

// Where windows keep pixels of their own, the frozen desktop must be captured before the window covers it.
TEST_F(CompositedDesktopTest, FrozenBackdropIsTheDesktopAsItWas) {
    options.freezeBackground = 1;
    // With the zone lines off, the sampled pixels are plain backdrop.
    options.showShotZone = 0;
    returnToPlay();
    for (int x : {20, 300, 700})
        EXPECT_EQ(sim::windowPixel(windows.ball, x, 100), sim::desktopPixel(x, 100)) << x;
}

}  // namespace
