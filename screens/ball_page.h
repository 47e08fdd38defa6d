// The ball page: the nine ball designs, rebuilding the ball pictures, and the selection box whose arrows step
// through the designs and whose OK plays with the chosen one.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "state/state.h"

// Makes ball.kind the design in use, with its free-play size and gravity requested; does not repaint and leaves
// ball.diameter alone.
void applyBallKind();
// The strip of ball.kind stretched to ball.requestedDiameter, which becomes the ball's diameter.
void rebuildBallImages();
// The selection box over the lower part of the options screen.
void drawBallPage(platform::Window window);
// Turns the preview one cell; called by the menu idle tick.
void spinBallPreview(platform::Window window);
bool ballPageInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
