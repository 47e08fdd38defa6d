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

// The clock digits that can have changed when the clock reaches `seconds`, left to right; returns how many.
struct ClockDigit {
    int x = 0, y = 0, digit = 0;
};
int changedClockDigits(int seconds, ClockDigit digits[4]);
// Redraws those digits for game.clockSeconds once the clock has moved on.
void clockDigitsUpdate();
void clockDigitsUpdateFullScreen();

// Digit cell d at (x, y) of the net; d outside 0..9 draws nothing. The full-screen form adds the net's place.
void drawDigit(int x, int y, int d);
void drawDigitFullScreen(int x, int y, int d);
