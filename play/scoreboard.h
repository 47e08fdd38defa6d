// The net picture with its scoreboard: wind gauge, player name, game clock and both scores.
#pragma once

#include "platform/draw.h"
#include "play/display.h"

// Each draws where the current display puts the net: its own window, or its place in the full-screen ball window.

// The whole net: picture, wind gauge and label, name and scoreboard. In the net window it then hands the focus
// back to the ball window.
void drawNet();

// Name line, clock and scores; after every score change.
void drawScoreboard();

// The clock digits that can have changed when the clock reaches `seconds`, left to right; returns how many.
struct ClockDigit {
    int x = 0, y = 0, digit = 0;
};
int changedClockDigits(int seconds, ClockDigit digits[4]);
// Redraws those digits for game.clockSeconds once the clock has moved on.
void clockDigitsUpdate();

// Digit cell d at (x, y) of the net; d outside 0..9 draws nothing.
void drawDigit(int x, int y, int d);
