// The game introduction: what the chosen game asks of the player, and GO! to start it.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Centred on the work area, 285 x 110; free play has no lines of its own.
void drawGameIntro(platform::Window window);
// Any click in the window starts the game.
bool gameIntroInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
