// The CUSTOMIZE screen: six sliders for the physical settings of free play, with OK and Default.
#pragma once

#include <cstdint>

#include "platform/window.h"

void drawCustomizeScreen(platform::Window window);

// The six settings back to their defaults, both the shown values and what play uses; the ball pictures are left
// to the caller.
void restoreDefaultSettings();

bool customizeScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
