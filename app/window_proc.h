// The one window procedure of the ball and the net window.
#pragma once

#include <cstdint>

#include "platform/window.h"

platform::LResult windowProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam);
