// Prints the game's transfer text for lists that start as the defaults and take the given results, as finished
// games enter them. Names are padded as typed names are; \xHH in a name stands for the byte HH.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/high_scores.h"
#include "files/transfer.h"
#include "platform/sim/sim.h"

namespace {

std::string bytesOf(const char* name) {
    std::string bytes;
    for (const char* c = name; *c; ++c) {
        if (c[0] == '\\' && c[1] == 'x' && c[2] && c[3]) {
            bytes += char(std::strtol(std::string(c + 2, 2).c_str(), nullptr, 16));
            c += 3;
        } else {
            bytes += *c;
        }
    }
    return bytes;
}

PlayerRecord typedPlayer(const char* name, int score) {
    PlayerRecord player;
    std::string bytes = bytesOf(name);
    bytes.resize(sizeof player.name - 1, ' ');
    bytes.copy(player.name, bytes.size());
    player.score = score;
    return player;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: %s [GAME_TYPE SCORE NAME]...\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "swishbox-transfer-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    sim::Config config;
    config.dataDir = folder;
    sim::reset(config);
    loadHighScores();
    for (int i = 1; i + 2 < argc; i += 3) insertHighScore(std::atoi(argv[i]), typedPlayer(argv[i + 2], std::atoi(argv[i + 1])));
    std::fputs(makeClipboardText().c_str(), stdout);
    fs::remove_all(folder);
    return 0;
}
