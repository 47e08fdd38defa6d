// The input of the title screen, the four list pages, the HELP MENU and the help topics.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Each returns true when it took the message; the menu procedure offers the rest to the next page that is up.
bool titleInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool topPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool gamesPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool standardPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool internetPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool helpPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool helpTopicInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

// The help topic whose page is up, 0 to 6, or -1 for none.
int activeHelpTopic();
