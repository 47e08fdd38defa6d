// The net picture with its scoreboard: wind gauge, player name, game clock and both scores.
#pragma once

#include "platform/draw.h"
#include "play/display.h"

// The whole net: picture, wind gauge and label, name and scoreboard. The net-window form hands the focus back
// to the ball window.
void drawNetWindow();
void drawNetWindowFullScreen();

// Name line, clock and scores; after every score change.
void drawScoreboard();
void drawScoreboardFullScreen();
void drawScoreboardIn(DisplayMode display);

// Digit cell d at (x, y) of the net; d outside 0..9 draws nothing. The full-screen form adds the net's place.
void drawDigit(int x, int y, int d);
void drawDigitFullScreen(int x, int y, int d);

// Text in the small scoreboard font, transparent: on the net window, or on the ball window with no offset added.
void drawNetText(int x, int y, platform::Colour colour, const char* text);
void drawFullScreenText(int x, int y, platform::Colour colour, const char* text);
// The same into the menu buffer in the headline font.
void drawWorkText(int x, int y, platform::Colour colour, const char* text);
