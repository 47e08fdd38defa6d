// The menu window procedure: every message of menu mode, offered to the pages, then the sub-screens, in their fixed order.
#pragma once

#include <cstdint>

#include "platform/window.h"

// How each screen takes a message: true when it handled it, so that an unhandled one goes on to the next screen up.
using ScreenInput = bool (*)(platform::Window, std::uint32_t message, platform::WParam, platform::LParam);

// Called by the window procedure for every message while modes.menu is on, with the ball window whichever
// window received it; a message that neither a page nor a sub-screen takes is ignored.
void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
