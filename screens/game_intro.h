// The game introduction: what the chosen game asks of the player, and GO! to start it.
#pragma once

#include "platform/window.h"

// Centred on the work area, 285 x 110; free play has no lines of its own.
void drawGameIntro(platform::Window window);
