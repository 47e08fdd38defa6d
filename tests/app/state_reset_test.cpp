// One reset puts every process-wide record back, those of the screens and the files included.
#include <gtest/gtest.h>

#include "state/random.h"
#include "state/state.h"

namespace {

TEST(StateReset, PutsBackTheRecordsOfTheScreensAndTheFiles) {
    menuIdle.lampFrame = 3;
    highScoreRoll.revealHeight = 150;
    ballPreview.frame = 7;
    optionsFile.firstRunYear = 2024;
    clockHighScores[0].score = 41;
    gameTo21HighScores[9].red = 200;
    consecutiveHighScores[4].name[0] = 'A';
    ball.y = 100;
    menu.page = MenuPage::HighScores;
    menu.overlay = MenuOverlay::ResetConfirm;
    menu.pending = MenuAction::PassOn;

    resetGameState();

    EXPECT_EQ(menuIdle.lampFrame, 0);
    EXPECT_EQ(highScoreRoll.revealHeight, 0);
    EXPECT_EQ(ballPreview.frame, 0);
    EXPECT_EQ(optionsFile.firstRunYear, 0);
    EXPECT_EQ(clockHighScores[0].score, 0);
    EXPECT_EQ(gameTo21HighScores[9].red, 0);
    EXPECT_EQ(consecutiveHighScores[4].name[0], '\0');
    EXPECT_EQ(ball.y, 0);
    EXPECT_EQ(menu.page, MenuPage::Title) << "back to its value at process start, not to the first value";
    EXPECT_EQ(menu.overlay, MenuOverlay::None);
    EXPECT_EQ(menu.pending, MenuAction::None);
}

// Tips and filler colours come out as in a fresh process: unseeded, the generator plays as if seeded with 1.
TEST(StateReset, PutsTheRandomGeneratorBackToItsStart) {
    seedDraws(1);
    const int first = nextDraw(), second = nextDraw();
    seedDraws(99);
    nextDraw();

    resetGameState();

    EXPECT_EQ(nextDraw(), first);
    EXPECT_EQ(nextDraw(), second);
}

}  // namespace
