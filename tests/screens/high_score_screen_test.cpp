// The high-score screen: the roll list after list, the categories, GAME TO 21's minutes, Reset and Transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "files/high_scores.h"
#include "platform/clock.h"
#include "screens/high_score_screen.h"
#include "screens/idle_tick.h"
#include "tests/screens/menu_fixture.h"

namespace {

// Drives the high-score page of the started game with simulated clicks and clock steps. A test
// opens the page with openHighScores, then lets time pass through idleAfter or clicks fixed client
// points: categories at y 50, the page's own buttons at y 375, the reset box's at y 215. A pass of
// 31 ms makes one roll step, so loops of such passes count steps. Results are read from the shared
// records menu, highScoreRoll and menuIdle, and from what the simulation recorded.
class HighScoreScreenTest : public StartedMenuTest {
protected:
    // As HIGH SCORES on the top page opens it, with the first category.
    static void openHighScores() {
        openScreen(MenuPage::HighScores);
        ASSERT_EQ(menu.highScoreCategory, 1);
    }
    // One pass of the main loop in menu mode after `ms` without messages.
    static void idleAfter(std::uint32_t ms) {
        platform::sleepMs(ms);
        menuIdleTick();
    }
    // The limit keeps a roll that never ends from hanging the test; the -1 it then gives matches
    // no step count.
    static int stepsUntilCategoryChanges(int limit) {
        const int category = menu.highScoreCategory;
        for (int steps = 1; steps <= limit; ++steps) {
            idleAfter(31);
            if (menu.highScoreCategory != category) return steps;
        }
        return -1;
    }
};

TEST_F(HighScoreScreenTest, TheBlackPageStandsInTheMiddleOfTheWorkArea) {
    openHighScores();
    const platform::Rect rect = ballRect();
    // The window is centred on (512, 369): half the width of 500 gives left 262, half the height
    // of 400 gives top 169.
    EXPECT_EQ(rect.left, 512 - 250);
    EXPECT_EQ(rect.top, 369 - 200);
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(rect.bottom - rect.top, 400);
    EXPECT_EQ(pixel(250, 250), platform::rgb(0, 0, 0));
    EXPECT_EQ(pixel(10, 10), platform::rgb(200, 200, 255)) << "a star";
    EXPECT_EQ(pixel(470, 385), platform::rgb(200, 200, 255)) << "a star";
}

TEST_F(HighScoreScreenTest, EachListFillsTheBandAndRollsThroughInSixHundredAndOneSteps) {
    openHighScores();
    // Each step uncovers one row, so 150 passes fill the band before any scrolling starts.
    for (int i = 0; i < highScoreBandHeight; ++i) idleAfter(31);
    EXPECT_EQ(highScoreRoll.revealHeight, 150);
    EXPECT_EQ(highScoreRoll.scrollOffset, 0);
    int differing = 0, lit = 0;
    for (int y = 0; y < highScoreBandHeight; ++y)
        for (int x = 5; x < 495; x += 7) {
            // Band row y lies at client row 200 + y and, while the scroll offset is 0, at row y of
            // the work bitmap.
            const platform::Colour composed = bitmapColour(gdi.workBitmap, x, y);
            differing += pixel(x, 200 + y) != composed;
            // Counting the pixels that are not black keeps two blank pictures from passing as a
            // match.
            lit += composed != platform::rgb(0, 0, 0);
        }
    EXPECT_EQ(differing, 0) << "the band shows the top of the composed list";
    EXPECT_GT(lit, 0);
    idleAfter(31);
    EXPECT_EQ(highScoreRoll.scrolling, 1);
    EXPECT_EQ(highScoreRoll.scrollOffset, 1);

    // This list has used 151 steps, 150 to uncover the band and one to scroll, so 450 of its 601
    // remain.
    EXPECT_EQ(stepsUntilCategoryChanges(1000), 601 - 151);
    EXPECT_EQ(menu.highScoreCategory, 2);
    EXPECT_EQ(highScoreRoll.revealHeight, 0) << "the next list starts with an empty band";
    EXPECT_EQ(stepsUntilCategoryChanges(1000), 601);
    EXPECT_EQ(menu.highScoreCategory, 3);
    EXPECT_EQ(stepsUntilCategoryChanges(1000), 601);
    EXPECT_EQ(menu.highScoreCategory, 1) << "after the last list the first comes again";
}

TEST_F(HighScoreScreenTest, RollStepsComeMoreThanThirtyMillisecondsApart) {
    openHighScores();
    idleAfter(31);
    ASSERT_EQ(highScoreRoll.revealHeight, 1);
    // The pause counts from the last step, not from the last tick: 30 ms is too short, and the
    // tick 1 ms later completes the 31.
    idleAfter(30);
    EXPECT_EQ(highScoreRoll.revealHeight, 1);
    idleAfter(1);
    EXPECT_EQ(highScoreRoll.revealHeight, 2);
}

TEST_F(HighScoreScreenTest, CategoryButtonsShowTheirListFromTheStart) {
    openHighScores();
    for (int i = 0; i < 40; ++i) idleAfter(31);
    struct Choice {
        int x, category;
        const char* note;
    };
    // Order matters: x 175 is clicked while x 250 has already brought up category 2, so the note
    // is not asked for there.
    for (const Choice& c : {Choice{250, 2, "Only Standad Games Record High Scores"},
                            Choice{175, 2, "Only Standad Games Record High Scores"},
                            Choice{400, 3, "Don't forget to Transfer high scores to website"},
                            Choice{100, 1, "Buttons at top change catagory"}}) {
        mark();
        click(c.x, 50);
        EXPECT_EQ(menu.highScoreCategory, c.category) << "x " << c.x;
        EXPECT_EQ(highScoreRoll.revealHeight, 0);
        EXPECT_EQ(highScoreRoll.scrollOffset, 0);
        EXPECT_TRUE(c.x == 175 || drewText(c.note)) << "x " << c.x;
    }
}

TEST_F(HighScoreScreenTest, GameTo21TimesReadAsMinutesAndSeconds) {
    // The scores are seconds: 600 reads 10:00, 56 reads 0:56, 65 reads 1:05 and 61 reads 1:01.
    gameTo21HighScores[0].score = 600;
    gameTo21HighScores[1].score = 56;
    gameTo21HighScores[2].score = 65;
    gameTo21HighScores[3].score = 61;
    openHighScores();
    mark();
    click(250, 50);
    using Placed = std::set<std::pair<int, std::string>>;
    Placed rows[4];
    for (const sim::TextEvent& text : textEventsSinceMark())
        if (text.window.empty() && text.x != 10)
            for (int i = 0; i < 4; ++i)
                if (text.y == 40 + 40 * i) rows[i].insert({text.x, text.text});
    // Two-digit minutes start at 385 and a single digit at 400, so both end before the colon at
    // 415. Zero seconds come as one piece, "00".
    EXPECT_EQ(rows[0], (Placed{{385, "10"}, {415, ":"}, {430, "00"}}));
    EXPECT_EQ(rows[1], (Placed{{400, "0"}, {415, ":"}, {430, "56"}}));
    // Seconds from 1 to 9 are drawn in two pieces, a "0" at 430 and the digit at 445.
    EXPECT_EQ(rows[2], (Placed{{400, "1"}, {415, ":"}, {430, "0"}, {445, "5"}}));
    EXPECT_EQ(rows[3], (Placed{{400, "1"}, {415, ":"}, {430, "0"}, {445, "1"}}));
}

TEST_F(HighScoreScreenTest, OtherListsShowPlainNumbers) {
    // As a time 137 would read 2:17. It is set before the page opens because opening draws the row
    // looked for.
    clockHighScores[0].score = 137;
    openHighScores();
    bool shown = false;
    for (const sim::TextEvent& text : textEventsSinceMark())
        shown |= text.window.empty() && text.x == 390 && text.y == 40 && text.text == "137";
    EXPECT_TRUE(shown);
}

TEST_F(HighScoreScreenTest, WhileTheBoxIsUpOnlyItsButtonsReactAndTheRollAndLampsStop) {
    openHighScores();
    for (int i = 0; i < 20; ++i) idleAfter(31);
    mark();
    click(250, 375);
    ASSERT_EQ(menu.overlay, MenuOverlay::ResetConfirm);
    EXPECT_TRUE(drewText("Are You Sure"));
    const HighScoreRollRecord roll = highScoreRoll;
    const MenuIdleRecord lamps = menuIdle;
    for (int i = 0; i < 20; ++i) idleAfter(31);
    EXPECT_EQ(highScoreRoll.revealHeight, roll.revealHeight);
    EXPECT_EQ(menuIdle.lampTick, lamps.lampTick);
    EXPECT_EQ(menuIdle.lampFrame, lamps.lampFrame);

    const std::size_t urls = sim::records().urls.size();
    // The first four points are a category, OK, Transfer and Reset, live when no box is up. The
    // last two share the height of Yes at x 200 and No at x 300, but lie left of Yes and in the
    // gap between them.
    for (auto [x, y] : {std::pair{250, 50}, std::pair{100, 375}, std::pair{400, 375}, std::pair{250, 375},
                        std::pair{150, 215}, std::pair{247, 215}}) {
        click(x, y);
        EXPECT_EQ(menu.overlay, MenuOverlay::ResetConfirm) << x << "," << y;
    }
    EXPECT_EQ(menu.highScoreCategory, 1);
    EXPECT_EQ(menu.page, MenuPage::HighScores);
    EXPECT_EQ(sim::records().urls.size(), urls);

    click(300, 215);
    EXPECT_EQ(menu.overlay, MenuOverlay::None);
    idleAfter(31);
    EXPECT_GT(highScoreRoll.revealHeight, 0) << "the roll goes on";
    EXPECT_NE(menuIdle.lampFrame, lamps.lampFrame) << "so do the lamps";
}

TEST_F(HighScoreScreenTest, YesPutsTheDefaultListsBackInTheFile) {
    std::strcpy(clockHighScores[0].name, "Cheater");
    clockHighScores[0].score = 999;
    saveHighScores();
    openHighScores();
    click(250, 375);
    click(200, 215);
    EXPECT_EQ(menu.overlay, MenuOverlay::None);
    EXPECT_EQ(clockHighScores[0].score, 41);
    // Clearing the score in memory leaves the file as the only source of the 41 read next.
    clockHighScores[0].score = 0;
    loadHighScores();
    EXPECT_EQ(clockHighScores[0].score, 41) << "the file holds the defaults";
}

TEST_F(HighScoreScreenTest, TransferPutsTheTextOnTheClipboardAndOpensThePage) {
    openHighScores();
    const std::size_t clipboard = sim::records().clipboard.size();
    click(400, 375);
    ASSERT_EQ(sim::records().clipboard.size(), clipboard + 1);
    EXPECT_FALSE(sim::records().clipboard.back().text.empty());
    ASSERT_FALSE(sim::records().urls.empty());
    const std::string url = sim::records().urls.back().text;
    EXPECT_TRUE(url.ends_with("/Transfer.htm")) << url;
    EXPECT_EQ(menu.page, MenuPage::HighScores);
}

TEST_F(HighScoreScreenTest, OkLeadsBackToTheTopPage) {
    openHighScores();
    click(100, 375);
    EXPECT_EQ(menu.page, MenuPage::Top);
}

}  // namespace
