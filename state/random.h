// The game's random number generator for tips, filler colours and transfer filler; the flight has its own.
#pragma once

#include <cstdint>

// The C libraries' own generators differ from one system to the next, so the same seed played a different game
// on Windows: this one gives every build the sequence the Linux build always had.
void seedDraws(std::uint32_t seed);
// Back to the sequence of a process that never seeded.
void resetDraws();

// The next draw, 0 to 2^31 - 1.
int nextDraw();
