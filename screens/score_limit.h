// SET SCORE LIMIT: the points a two-player game is played to, shown in scoreboard digits and set with a slider.
#pragma once

#include <cstdint>

#include "platform/window.h"

void drawScoreLimitPage(platform::Window window);
bool scoreLimitInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
