// The two display modes and where each draws the net: its own window, or the full-screen ball window.
#pragma once

#include "platform/window.h"

enum class DisplayMode { NetWindow, FullScreen };

struct NetPlace {
    platform::Window window = nullptr;
    int x = 0, y = 0;   // the net's top-left inside that window
};

NetPlace netPlace(DisplayMode display);
DisplayMode currentDisplay();   // from modes.fullScreen
