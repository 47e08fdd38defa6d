// The high-score screen: the black page with its category buttons, the chosen list rolling through a band, OK,
// Reset with its "Are You Sure" box, and Transfer.
#pragma once

#include <cstdint>

#include "platform/window.h"

// How far the roll of the list has gone; written by the roll and the screen's input, lives for the run.
struct HighScoreRollRecord {
    int revealHeight = 0;   // rows of the 150-pixel band already shown, growing upward from y 350
    int scrollOffset = 0;   // the row of the composed list at the band's top, 0 to 451
    int scrolling = 0;      // the band is full and the list moves up
};
extern HighScoreRollRecord highScoreRoll;

inline constexpr int highScoreBandHeight = 150;
inline constexpr int highScoreLastOffset = 450;

// The page for menu.highScoreCategory, with the list composed in the work buffer for the roll.
void drawHighScoreScreen(platform::Window window);
// One step of the roll; when a list has rolled through, the next category's page is drawn.
void scrollHighScores(platform::Window window);
void drawHighScoreStars();

bool highScoreScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
