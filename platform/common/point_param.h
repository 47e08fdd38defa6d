// For the backends: the point of a mouse message packed as the game reads it with pointParamX and pointParamY.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

inline LParam makePointParam(int x, int y) { return LParam((std::uint32_t(x) & 0xFFFF) | ((std::uint32_t(y) & 0xFFFF) << 16)); }

}  // namespace platform
