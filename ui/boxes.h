// The small boxes laid over a page: "Are You Sure", the warnings of the options screen and the browser's, and
// the options not saved at quit.
#pragma once

#include "platform/window.h"

// A cream box with five rings, its top-left at (x, y).
void drawBox(int x, int y, int width, int height);
// 200 x 80 with Yes at (x + 10, y + 40) and No at (x + 105, y + 40); its rings take their shades from x.
void drawConfirmBox(platform::Window window, int x, int y);
// Each stays up for 3 seconds, with the program unresponsive, then asks for the page to be drawn over it.
void showShotZoneWarning(platform::Window window, int x, int y);
void showPictureMissingWarning(platform::Window window, int x, int y);
// For a web page that no browser could be started for.
void showBrowserWarning(platform::Window window, int x, int y);
// Where the desktop cannot be copied (a Wayland session), FREEZE BACKGROUND stays off and says why.
void showNoFreezeWarning(platform::Window window, int x, int y);
// The same, left standing: on the title, which stays until the player leaves it.
void drawNoFreezeWarning(int x, int y);
// At quit, when the options could not be written: the ball window becomes the box, in the middle of the work area.
void showOptionsNotSaved();
