// Helpers shared by the tests: a fresh folder per test, and the game run on the simulator from a script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/sim.h"
#include "tests/support/test_folder.h"

namespace support {

// The game's own entry, as the desktop starts it.
int startGame();

// A fresh desktop and game state, then the game with `script` until it quits or `untilMs` has passed.
// A script that does not parse fails the test that gave it.
sim::RunResult runGame(const sim::Config& config, std::string_view script, std::uint32_t untilMs);

// The records of one window's moves, shows and hides, by its title.
std::vector<sim::WindowEvent> windowEventsOf(std::string_view title);
// How many times a window was shrunk to nothing, as the game steps aside for the desktop to repaint.
int collapsesOf(std::string_view title);
// How many times a sound was played.
int timesPlayed(std::string_view sound);

}  // namespace support
