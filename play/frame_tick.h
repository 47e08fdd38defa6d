// The play-mode frame: clock, ball, zone marks, spin, ticker, game end, net repair, pacing.
#pragma once

// One frame of play: 15 ms, or with the ball at rest until the next step falls due; the main loop calls it whenever
// no message waits and the game is in play.
void frameTick();
