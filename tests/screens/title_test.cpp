// The title screen: laid over the desktop through its mask, and left for play by a click or by Escape once.
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "screens/menu_window.h"
#include "screens/title.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Draws the title on the simulated desktop in SetUp, then sends one click, key or message at a
// time to see whether the title stays or play begins. Results are read from the shared modes and
// menu state, from window pixels and from the simulator's records. Two counts in those records
// tell the paths apart: collapses of the Swishbox window and drawings of the version text. The
// title drawn by SetUp is already in the second count when a test begins.
class TitleTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        route = menuWindowProc;
        drawTitle();
    }
    static int ballCollapses() { return support::collapsesOf("Swishbox"); }
    static int titlesDrawn() {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise. One version text goes with each drawn
        // title, so 1 means the title was never redrawn and 2 means one repaint.
        for (const sim::TextEvent& text : sim::records().texts) count += text.text == "v 3.07";
        return count;
    }
    static void expectInPlay() {
        EXPECT_EQ(modes.menu, 0);
        EXPECT_EQ(menu.page, MenuPage::Top);
        EXPECT_EQ(menu.pending, MenuAction::None);
        // This flag is 0 while the title shows and 1 after leaving it, so it marks the switch back
        // together with the 51 x 51 window.
        EXPECT_EQ(menu.restoreBallImage, 1);
        EXPECT_TRUE(sim::windowVisible(windows.net));
        const platform::Rect rect = ballRect();
        EXPECT_EQ(rect.right - rect.left, 51);
        EXPECT_EQ(rect.bottom - rect.top, 51);
    }
};

TEST_F(TitleTest, TitleIsCentredOverTheDesktopThroughItsMaskAndTurnsMenuModeOn) {
    const platform::Rect rect = ballRect();
    // The work area is 1024 wide, so a centred 546-pixel window starts at (1024 - 546) / 2 = 239.
    EXPECT_EQ(rect.left, 239);
    EXPECT_EQ(rect.top, 279);
    EXPECT_EQ(rect.right - rect.left, 546);
    EXPECT_EQ(rect.bottom - rect.top, 261);
    EXPECT_EQ(modes.menu, 1);
    EXPECT_EQ(menu.page, MenuPage::Title);
    EXPECT_EQ(menu.restoreBallImage, 0);
    EXPECT_FALSE(platform::getUpdateRect(windows.ball, nullptr));

    const std::vector<sim::TextEvent> texts = textEventsSinceMark();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "v 3.07");
    EXPECT_EQ(texts[0].x, 300);
    EXPECT_EQ(texts[0].y, 38);
    EXPECT_EQ(texts[0].colour, platform::rgb(128, 0, 0));

    platform::Bitmap title = platform::loadBitmap(windows.instance, "TITLE");
    platform::Bitmap mask = platform::loadBitmap(windows.instance, "TITLMASK");
    const raster::PixelView titlePixels = raster::bitmapPixels(title);
    const raster::PixelView maskPixels = raster::bitmapPixels(mask);
    int mismatches = 0, opaque = 0;
    // Every third pixel is enough: 61 rows of 182 points, less 168 under the version text, leaves
    // 10934 comparisons.
    for (int y = 0; y < 181; y += 3)
        for (int x = 0; x < 546; x += 3) {
            if (x >= 295 && x < 360 && y >= 36 && y < 60) continue;   // the version text
            const std::uint32_t m = maskPixels.pixels[y * maskPixels.stride + x] & 0xFFFFFF;
            const std::uint32_t t = titlePixels.pixels[y * titlePixels.stride + x] & 0xFFFFFF;
            // Where the mask is white the desktop is cleared and only the picture remains; where
            // it is black the desktop survives and the picture is ORed over it.
            const std::uint32_t expected = (sim::desktopPixel(239 + x, 279 + y) & ~m & 0xFFFFFF) | t;
            mismatches += (sim::windowPixel(windows.ball, x, y) & 0xFFFFFF) != expected;
            opaque += m != 0;
        }
    EXPECT_EQ(mismatches, 0);
    // Without this an all-black mask could still satisfy the comparison.
    EXPECT_GT(opaque, 1000);
    platform::deleteBitmap(title);
    platform::deleteBitmap(mask);
}

TEST_F(TitleTest, RepaintStepsAsideForTheDesktopAndDrawsTheSameTitle) {
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 181; y += 5)
        for (int x = 0; x < 546; x += 5) before.push_back(sim::windowPixel(windows.ball, x, y));
    const std::uint32_t start = now();
    send(platform::WmPaint, 0, 0);
    EXPECT_EQ(now() - start, 200u);
    EXPECT_EQ(ballCollapses(), 1);
    // One title from SetUp and one from this repaint.
    EXPECT_EQ(titlesDrawn(), 2);
    std::vector<std::uint32_t> after;
    for (int y = 0; y < 181; y += 5)
        for (int x = 0; x < 546; x += 5) after.push_back(sim::windowPixel(windows.ball, x, y));
    EXPECT_EQ(before, after);
    EXPECT_EQ(modes.menu, 1);
}

TEST_F(TitleTest, ClickOnThePictureStartsPlay) {
    click(100, 100);
    expectInPlay();
    EXPECT_EQ(ballCollapses(), 1 + 2);   // stepping aside, then the return to play
}

TEST_F(TitleTest, ClicksBesideThePictureAreIgnored) {
    // Left, right, above and below the area that takes clicks, then a point well to its right.
    for (auto [x, y] : {std::pair{58, 100}, std::pair{238, 100}, std::pair{100, 53}, std::pair{100, 176},
                        std::pair{400, 100}}) {
        click(x, y);
        EXPECT_EQ(menu.page, MenuPage::Title) << x << "," << y;
        EXPECT_EQ(modes.menu, 1);
    }
    EXPECT_EQ(ballCollapses(), 0);
}

TEST_F(TitleTest, EscapeReturnsToPlayExactlyOnce) {
    key(platform::VkEscape);
    expectInPlay();
    // A click costs three collapses because it steps aside first; a key goes straight to play with
    // two.
    EXPECT_EQ(ballCollapses(), 2) << "one return to play";
    EXPECT_EQ(titlesDrawn(), 1) << "the title does not come back";
}

TEST_F(TitleTest, F12ReturnsToPlayExactlyOnce) {
    key(platform::VkF12);
    expectInPlay();
    EXPECT_EQ(ballCollapses(), 2);
    EXPECT_EQ(titlesDrawn(), 1);
}

TEST_F(TitleTest, OtherKeysAndTheCursorKeepTheTitle) {
    key('Q');
    EXPECT_EQ(menu.page, MenuPage::Title);
    EXPECT_EQ(modes.menu, 1);
    send(platform::WmSetCursor, 0, 0);
    EXPECT_EQ(sim::cursorName(), "arrow");
}

}  // namespace
