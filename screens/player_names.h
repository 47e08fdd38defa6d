// The player names: the one-player confirmation, the page with both names, and the start of a new name.
#pragma once

#include <cstdint>

#include "platform/window.h"

void drawPlayerNamePage(platform::Window window);
void drawTwoPlayerNamesPage(platform::Window window);

// A new name for player 1 or 2, starting from a blank field, in place of the page it is asked from.
void beginNameEntry(platform::Window window, int player);

bool playerNamePageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool twoPlayerNamesInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
