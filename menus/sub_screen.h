// The sub-screen procedure: the screens with their own input, offered each message in their fixed order.
#pragma once

#include <cstdint>

#include "platform/window.h"

// The last step of menuWindowProc; a message no screen handles is ignored.
void subScreenProc(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
