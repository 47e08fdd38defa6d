// The five list pages of the menu and where the menu stands on the screen.
#pragma once

#include "platform/window.h"

// Each moves and sizes the window to the page at menu.windowX, menu.windowY and draws it whole.
void drawTopPage(platform::Window window);   // first places the menu by the ball
void drawGamesPage(platform::Window window);
void drawStandardPage(platform::Window window);
void drawInternetPage(platform::Window window);
void drawHelpPage(platform::Window window);

inline constexpr int widestListPage = 310;
// Opens the menu beside the ball, away from the screen's nearer edges; on a centre line it stays where it was.
void placeMenuByBall();
