// The menu window procedure: every message of menu mode, offered to the pages in their fixed order.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Called by the window procedure for every message while modes.menu is on, with the ball window whichever
// window received it; what no page takes goes on to subScreenProc.
void menuWindowProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
