// The input of each menu screen with more than a list of rows; each returns true when it handled the message,
// so that an unhandled one goes on to the next screen that is up.
#pragma once

#include <cstdint>

#include "platform/window.h"

using ScreenInput = bool (*)(platform::Window, std::uint32_t message, platform::WParam, platform::LParam);

bool playerNamePageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool customizeScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool nameEntryInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool optionsScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool highScoreScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool gameIntroInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool scoreLimitInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool twoPlayerNamesInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
bool ballPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
