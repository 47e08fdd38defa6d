// The options screen: five switches with their lamps, the hide key, the mouse sensitivity, SELECT BALL and OK.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "ui/primitives.h"

// The OK at the foot of the page; the ball page laid over it shows the same one.
inline constexpr PushButton optionsOkButton = {90, 260, 123, 265, "OK", 16};

// Sizes the window only on its first call after the page opens (menu.optionsSized), so the repaint
// after each toggle leaves the window where it is.
void drawOptionsScreen(platform::Window window);
// The box over the upper part of the page while a new hide key is awaited.
void drawHideKeyPrompt(platform::Window window);

bool optionsScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
// An options file saved on a desktop that could be copied may open on one that cannot: FREEZE BACKGROUND is off
// for this run, which says so once on the title, and the file keeps it on unless the player turns it on again here.
void holdBackFreezeWithoutCopies();
