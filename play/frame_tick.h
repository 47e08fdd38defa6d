// The play-mode frame: clock, ball, zone marks, spin, ticker, game end, net repair, pacing.
#pragma once

// One frame of play: 15 ms, or with the ball at rest until the next step falls due; the main loop calls it whenever
// no message waits and the game is in play.
void frameTick();
void clockDigitsUpdate();
void clockDigitsUpdateFullScreen();

struct ClockDigit {
    int x = 0, y = 0, digit = 0;
};
// The clock digits that can have changed when the clock reaches `seconds`, left to right; returns how many.
int changedClockDigits(int seconds, ClockDigit digits[4]);
