// Start-up: the work area, the two windows, the options, the pictures, the buffers and every default.
#pragma once

#include "platform/window.h"

// False only when a window class cannot be registered; the "Error 1!" box has then been shown.
bool startUp(platform::Instance instance, platform::ShowCommand showCommand);
bool createWindows(platform::Instance instance, platform::ShowCommand showCommand);
// NET and NETMASK, and the net window's first place at the right edge of the work area.
void loadNetAssets();
void initAssetsAndState();
void initPlayState();
void createFonts();
void initSettings();
void loadBallPictures();
// Frees every picture, font and memory context that start-up created.
void releaseAssets();
