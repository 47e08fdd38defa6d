// The screen that ends a game: the result, the congratulation or the winner, and the click back into play.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Centred on the work area, 280 x 150; draws from the finished game's results, which stay until the click.
void drawGameOverScreen(platform::Window window);
// The screen's input while the menu is on MenuPage::GameOver (game.overPending set with it); true when it handled
// the message.
bool gameOverInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
