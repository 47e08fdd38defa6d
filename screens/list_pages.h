// The four list pages of the menu (top, GAMES, STANDARD, INTERNET): their rows, drawing and input, and where the
// menu stands on the screen.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window.h"

// A row's button stands at (10, buttonY) with its label at (50, buttonY + 10); the pointer's y alone chooses it,
// inside the open band buttonY .. bandBottom.
struct MenuRow {
    const char* label = "";
    int buttonY = 0;
    int bandBottom = 0;
    void (*choose)(platform::Window) = nullptr;
};

inline constexpr int rowButtonX = 10;
inline constexpr int rowLabelX = 50;
inline constexpr int rowLabelDrop = 10;

std::span<const MenuRow> topPageRows();
std::span<const MenuRow> gamesPageRows();
std::span<const MenuRow> standardPageRows();
std::span<const MenuRow> internetPageRows();

// Null when y falls in no band: on a bound, in a gap, or in the INTERNET page's empty row.
const MenuRow* rowAt(std::span<const MenuRow> rows, int y);

// Each moves and sizes the window to the page at menu.windowX, menu.windowY and draws it whole.
void drawTopPage(platform::Window window);   // first places the menu by the ball
void drawGamesPage(platform::Window window);
void drawStandardPage(platform::Window window);
void drawInternetPage(platform::Window window);
// The cream page of width x height at the menu's place; the HELP MENU opens the same way.
void beginListPage(platform::Window window, int width, int height);

inline constexpr int widestListPage = 310;
// Opens the menu beside the ball, away from the screen's nearer edges; on a centre line it stays where it was.
void placeMenuByBall();

// Each returns true when it took the message.
bool topPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool gamesPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool standardPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool internetPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
