// The game's clock: the platform's tick count without the time the game did not run.
#pragma once

#include "state/state.h"

// A gap longer than this between two reads in play, beyond the waits the game asked for, is a pause (a suspend, a
// stopped process, a machine that swaps): it counts as one frame, so the ball and the game clock go on from where
// they were. Time in the menus and while hidden counts whole, as it always did: play starts again from a new toss,
// and a game clock counts its next second at once.
inline constexpr Tick longestGapInPlayMs = 250;
inline constexpr Tick pauseCountsAsMs = 15;

// Milliseconds, wrapping like the platform's tick count and equal to it until the first pause.
Tick playTick();
// The same for a platform tick just read, so that a frame paced on the platform's clock reads it once.
Tick playTickAt(Tick platformTick);
// A wait of the game's own in play: its time is play time, however long it is.
void sleepInPlay(std::uint32_t milliseconds);
