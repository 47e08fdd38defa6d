// The game's rules for the transfer run in this process on the simulator, whose files stay in a folder of their own.
#include "tests/x11/game_transfer.h"

#include <filesystem>

#include "files/high_scores.h"
#include "files/site.h"
#include "files/transfer.h"
#include "platform/sim/sim.h"
#include "tests/support/test_folder.h"

std::string defaultTransferText() {
    sim::Config config;
    const support::TestFolder dataFolder;
    config.dataDir = dataFolder.path;
    sim::reset(config);
    loadHighScores();
    std::string text = makeClipboardText();
    return text;
}

// Run from its build folder, the game finds its pages beside the program.
std::string transferPageAddress() {
    sim::Config config;
    config.siteFolder = (std::filesystem::canonical(GAME_PATH).parent_path() / "site").string();
    sim::reset(config);
    return sitePageUrl("Transfer.htm");
}
