// Helpers shared by the tests: running the game on the simulator and reading its records.
#include "tests/support/run_game.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "platform/window.h"
#include "state/state.h"

namespace support {

// Runs the whole game on the simulator and counts what it left in the records. runGame parses the
// script, resets the simulator and the game's globals, loads the script and runs startGame; the
// counters then read the shared sim::records().
int startGame() { return runSwishbox(platform::programInstance(), platform::ShowCommand::ShowNormal); }

sim::RunResult runGame(const sim::Config& config, std::string_view script, std::uint32_t untilMs) {
    sim::Script parsed;
    sim::ScriptError error;
    if (!sim::parseScript(script, parsed, error)) {
        ADD_FAILURE() << "script line " << error.line << ": " << error.message;
        // Returns before the reset, so the records still belong to whatever ran earlier.
        return {};
    }
    sim::reset(config);
    resetGameState();
    sim::loadScript(parsed);
    return sim::run(startGame, untilMs);
}

std::vector<sim::WindowEvent> windowEventsOf(std::string_view title) {
    std::vector<sim::WindowEvent> events;
    for (const sim::WindowEvent& event : sim::records().windows)
        if (event.window == title) events.push_back(event);
    return events;
}

int collapsesOf(std::string_view title) {
    int count = 0;
    // Both sides must be zero: a window 0 wide and 30 high is not a collapse.
    for (const sim::WindowEvent& event : windowEventsOf(title)) count += event.width == 0 && event.height == 0;
    return count;
}

int timesPlayed(std::string_view sound) {
    int count = 0;
    for (const sim::SoundEvent& event : sim::records().sounds) count += event.name == sound;
    return count;
}

}  // namespace support
