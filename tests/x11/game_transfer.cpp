// The game's rules for the transfer run in this process on the simulator, whose files stay in a folder of their own.
#include "tests/x11/game_transfer.h"

#include <unistd.h>

#include <filesystem>

#include "files/high_scores.h"
#include "files/site.h"
#include "files/transfer.h"
#include "platform/sim/sim.h"

std::string defaultTransferText() {
    namespace fs = std::filesystem;
    sim::Config config;
    config.dataDir = fs::temp_directory_path() / ("swishbox-transfer-" + std::to_string(getpid()));
    sim::reset(config);
    loadHighScores();
    std::string text = makeClipboardText();
    fs::remove_all(config.dataDir);
    return text;
}

// Run from its build folder, the game finds its pages beside the program.
std::string transferPageAddress() {
    sim::Config config;
    config.siteFolder = (std::filesystem::canonical(GAME_PATH).parent_path() / "site").string();
    sim::reset(config);
    return sitePageUrl("Transfer.htm");
}
