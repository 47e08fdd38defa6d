// The menu-mode idle tick: the ball preview turns, the high-score list rolls and its lamps blink.
#pragma once

#include <cstdint>

#include "state/state.h"

inline constexpr Tick previewStepMs = 200;
inline constexpr Tick rollStepMs = 30;
inline constexpr Tick lampStepMs = 150;

// Called by the main loop on every pass while menu mode is on; does nothing unless a period has passed.
void menuIdleTick();
// How long the main loop may wait for a message before the next step is due; platform::waitForever when no
// screen that animates is up.
std::uint32_t menuIdleWaitMs();
