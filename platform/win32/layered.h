// Layered windows with a colour key: what shows where the game has not drawn.
#pragma once

#include <windows.h>

namespace win32 {

// Makes `window` see-through wherever it holds the clear key, and fills it with the key.
void makeSeeThrough(HWND window);
// An unpainted window shows what lies beneath it: the clear key, or the screen captured for it.
void showBeneath(HWND window);
// Keeps the screen as it is now for the next showBeneath of `window`.
void captureScreenFor(HWND window);
// Frees a capture that its window did not live to show.
void dropCapture(HWND window);

}  // namespace win32
