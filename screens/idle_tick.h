// The menu-mode idle tick: the ball preview turns, the high-score list rolls and its lamps blink.
#pragma once

#include <cstdint>

#include "core/state.h"

// The animation clocks of menu mode; written by the idle tick, live for the run.
struct MenuIdleRecord {
    Tick animationTick = 0;   // the last preview or roll step, shared by both screens
    Tick lampTick = 0;
    int lampFrame = 0;        // 0 to 3: the left lamp's picture, the right one's is 4 further
};
extern MenuIdleRecord menuIdle;

inline constexpr Tick previewStepMs = 200;
inline constexpr Tick rollStepMs = 30;
inline constexpr Tick lampStepMs = 150;

// Called by the main loop on every pass while menu mode is on; does nothing unless a period has passed.
void menuIdleTick();
// How long the main loop may wait for a message before the next step is due; platform::waitForever when no
// screen that animates is up.
std::uint32_t menuIdleWaitMs();
