// The two display modes and where each draws the net: its own window, or the full-screen ball window.
#pragma once

#include "platform/window.h"

enum class DisplayMode { NetWindow, FullScreen };

struct NetPlace {
    platform::Window window = nullptr;
    int x = 0, y = 0;   // the net's top-left inside that window
};

NetPlace netPlace(DisplayMode display);
// The display play is in; the return to play sets it, everything drawn in play reads it.
DisplayMode currentDisplay();
void setDisplay(DisplayMode display);
