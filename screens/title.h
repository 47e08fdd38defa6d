// The title screen: the logo laid over the desktop through its mask, with the version beside it, and its input.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Also puts the program into menu mode while the title is up, so that the menu procedure takes its input.
void drawTitle();
// A click on the picture plays; Escape or F12 leaves the title for the top page, which gets the same key.
bool titleInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
