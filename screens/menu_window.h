// The menu window procedure: every message of menu mode, offered to the screen of the page up.
#pragma once

#include <cstdint>

#include "platform/window.h"

// How each screen takes a message: true when it handled it; an unhandled one goes on only to a page the screen
// opened and asked to pass it on to (menu.pending).
using ScreenInput = bool (*)(platform::Window, std::uint32_t message, platform::WParam, platform::LParam);

// Called by the window procedure for every message while modes.menu is on, with the ball window whichever
// window received it; a message the screen up does not take is ignored.
void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
