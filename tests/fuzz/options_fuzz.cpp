// Fuzz target: the options file as start-up reads it, whatever its bytes and length, and the file it writes back.
#include <cctype>
#include <cmath>
#include <cstring>

#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// What start-up sets before it reads the file.
void setStartupDefaults() {
    for (int i = 0; i < 2; ++i) {
        players[i] = {};
        std::memcpy(players[i].name, i == 0 ? "Player 1            " : "Player 2            ", 21);
        players[i].red = 100;
        players[i].green = 220;
        players[i].blue = 100;
    }
    settings.mouseSensitivity.cur = 7.0f;
    options.backgroundPicture = 1;
    options.showShotZone = 1;
    options.showMessage = 1;
}

struct Held {
    PlayerRecord players[2];
    int sound, askName, showShotZone, backgroundPicture, freezeBackground, showMessage;
    char hideKey;
    float sensitivity;
    OptionsFileRecord dates;
};

Held held() {
    return {{players[0], players[1]}, options.sound, options.askName, options.showShotZone, options.backgroundPicture,
            options.freezeBackground, options.showMessage, options.hideKey, settings.mouseSensitivity.cur, optionsFile};
}

bool allDigits(const std::string& file, std::size_t at, std::size_t length) {
    for (std::size_t i = at; i < at + length; ++i)
        if (!std::isdigit(static_cast<unsigned char>(file[i]))) return false;
    return true;
}

// Every number the game writes is digits only, the two floats in their forms " u.th" and "hhu.t".
void requireWellFormed(const std::string& file) {
    fuzz::require(file.size() == std::size_t(optionsFileSize), "the written file is whole");
    fuzz::require(file.compare(0, 5, " 3.07") == 0, "the version field");
    for (std::size_t player = 0; player < 2; ++player)
        fuzz::require(allDigits(file, 5 + player * 35 + 20, 15), "a player's colour is digits");
    fuzz::require(allDigits(file, 75, 10), "sound and ask-name are digits");
    fuzz::require(allDigits(file, 90, 3) && file[93] == '.' && allDigits(file, 94, 1), "the sensitivity is hhu.t");
    fuzz::require(allDigits(file, 108, 35), "the date and the switches are digits");
}

// What fits a field comes back as it went out; the rest the field wraps.
bool keptIfFits(int before, int after) { return before < 0 || before > 99999 || before == after; }

void requireReadsBack(const Held& before, const Held& after) {
    for (int i = 0; i < 2; ++i) {
        fuzz::require(std::memcmp(before.players[i].name, after.players[i].name, 20) == 0, "a name reads back");
        fuzz::require(keptIfFits(before.players[i].red, after.players[i].red) &&
                          keptIfFits(before.players[i].green, after.players[i].green) &&
                          keptIfFits(before.players[i].blue, after.players[i].blue),
                      "a colour reads back");
    }
    fuzz::require(keptIfFits(before.sound, after.sound) && keptIfFits(before.askName, after.askName), "sound, ask-name");
    fuzz::require(before.hideKey == after.hideKey, "the hide key reads back");
    bool sensitivityFits = before.sensitivity >= 0.0f && before.sensitivity < 1000.0f;
    // Tenths are truncated, and 309.9 is 309.89999 as a float: one tenth may go.
    fuzz::require(!sensitivityFits || std::fabs(before.sensitivity - after.sensitivity) <= 0.11f, "the sensitivity");
    fuzz::require(keptIfFits(before.dates.firstRunYear, after.dates.firstRunYear), "the first-run year reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshDesktop();
    setStartupDefaults();
    fuzz::putFile(platform::optionsFileName, data, size);
    loadOptions();
    loadHighScores();

    saveOptions(false);
    requireWellFormed(fuzz::fileBytes(platform::optionsFileName));
    Held before = held();
    setStartupDefaults();
    loadOptions();
    requireReadsBack(before, held());
    return 0;
}
