// The high-score screen: the black page with its category buttons, the chosen list rolling through a band, OK,
// Reset with its "Are You Sure" box, and Transfer.
#pragma once

#include <cstdint>

#include "platform/window.h"

inline constexpr int highScoreBandHeight = 150;
inline constexpr int highScoreLastOffset = 450;

// The page for menu.highScoreCategory, with the list composed in the work buffer for the roll.
void drawHighScoreScreen(platform::Window window);
// One step of the roll; when a list has rolled through, the next category's page is drawn.
void scrollHighScores(platform::Window window);
void drawHighScoreStars();

bool highScoreScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
