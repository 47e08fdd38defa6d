// The main loop and the play-mode frame: clock, ball, zone marks, spin, ticker, game end, net repair, pacing.
#pragma once

// Returns the exit code carried by the quit message.
int runMainLoop();
void frameTick();
void clockDigitsUpdate();
void clockDigitsUpdateFullScreen();

struct ClockDigit {
    int x = 0, y = 0, digit = 0;
};
// The clock digits that can have changed when the clock reaches `seconds`, left to right; returns how many.
int changedClockDigits(int seconds, ClockDigit digits[4]);
