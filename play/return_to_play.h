// Leaving the menu for play: the display mode, the backdrop of full-screen mode, the zone lines and the toss.
#pragma once

// Every way from the menu back to play: the ball is tossed from the middle of the work area.
void returnToPlay();
// The ball window covers the work area over the background picture or the frozen desktop.
void enterFullScreen();
// The shot zone's lines on the full-screen backdrop, where the release tests put them.
void drawZoneLines();
// From the middle of the work area, up and to the left, away from the net; the window is placed by the caller.
void tossBall();
