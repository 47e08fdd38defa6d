// Random input on the simulator for each game type and display mode, with the game's invariants checked at every step.
// SWISHBOX_SOAK_MINUTES sets the virtual minutes per configuration, SWISHBOX_SOAK_SEED replays one seed.
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/options_file.h"
#include "tests/hardening/hostile_start.h"

namespace {

// The order counts: the values index displayNames and enter into the default seed.
enum class Display { Plain, Composited, OverPicture, OverFrozenDesktop };

struct SoakCase {
    GameType type;
    Display display;
};

// What the listener found first; the listener is a plain function, so it reports through here.
struct Finding {
    // Empty means that nothing has been found yet; report() and the loop over the runs both go by
    // that.
    std::string what;
    std::uint32_t atMs = 0;
    // Copied from the fixture, whose members the plain check functions cannot reach.
    std::filesystem::path folder;
    int workWidth = 0, workHeight = 0;
};
Finding finding;

void report(const std::string& what) {
    // Keeps the first finding alone, with its time, because later ones are often mere consequences
    // of it.
    if (finding.what.empty()) {
        finding.what = what;
        finding.atMs = sim::elapsedMs();
    }
}

bool isFlag(int value) { return value == 0 || value == 1; }

void checkBall() {
    if (modes.menu || modes.hidden) return;
    // The ceiling lies 300 px above the work area, and a step that crosses it is put back.
    const int d = ball.diameter;
    // The position is the window's top left corner, so the far limits are less by the diameter.
    // With a work area 1024 wide and a diameter of 60, x may run from 0 to 964, and y may go up to
    // -360.
    if (ball.windowX < 0 || ball.windowX > finding.workWidth - d || ball.windowY > finding.workHeight - d ||
        ball.windowY < -300 - d)
        report("the ball left the work area at (" + std::to_string(ball.windowX) + ", " + std::to_string(ball.windowY) + ")");
}

void checkRanges() {
    // 99999 is the largest number that fits the five characters a score has in its file.
    for (const PlayerRecord& player : players)
        if (player.score < 0 || player.score > 99999) report("a score out of range: " + std::to_string(player.score));
    if (game.clockSeconds < 0 || game.clockSeconds > 600) report("the clock out of range: " + std::to_string(game.clockSeconds));
    if (game.type < 0 || game.type > 4) report("an unknown game type");
    if (game.currentPlayer < 1 || game.currentPlayer > 2) report("no such current player");
    // These are plain ints used as yes or no, so a value other than 0 and 1 means that something
    // wrote over them or counted in them.
    const int flags[] = {ball.atRest, ball.dragging, modes.menu, modes.hidden, modes.fullScreen, shot.touched, shot.scored,
                         shot.underWay, shot.backInZone, game.highScoreMade, game.overPending};
    for (int flag : flags)
        if (!isFlag(flag)) report("a flag holds " + std::to_string(flag));
}

std::string fileBytes(const char* name) {
    std::ifstream in(finding.folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a number five characters wide; atoi skips leading blanks and gives 0 where there are no
// digits. substr throws past the end of the string, so callers check the file's size first.
int field(const std::string& file, std::size_t at) { return std::atoi(file.substr(at, 5).c_str()); }

bool sameName(const std::string& file, std::size_t at, const char* name) {
    return std::strncmp(file.c_str() + at, name, 20) == 0;
}

void checkHighScoreFile() {
    const std::string file = fileBytes(platform::highScoreFileName);
    // The size comes first, since every offset below relies on it.
    if (file.size() != 1200) return report("the high-score file is " + std::to_string(file.size()) + " bytes");
    const PlayerRecord* lists[] = {clockHighScores, gameTo21HighScores, consecutiveHighScores};
    for (int list = 0; list < 3; ++list)
        for (int i = 0; i < highScoreCount; ++i) {
            const PlayerRecord& entry = lists[list][i];
            // The names of all lists come first, 20 bytes each, then 20 bytes of numbers per
            // entry. With ten entries a list, entry 2 of list 1 is number 12: its name lies at
            // 240, its score at 840 and its colours at 845, 850 and 855.
            std::size_t numbers = 600 + std::size_t(list * highScoreCount + i) * 20;
            // The product is cut to its last five digits to fit the field. With a factor of 8, a
            // score of 41 is stored as 328 and one of 12501 as 8, from 100008.
            if (!sameName(file, std::size_t(list * highScoreCount + i) * 20, entry.name) ||
                field(file, numbers) != entry.score % 100000 * highScoreFactor % 100000 ||
                field(file, numbers + 5) != entry.red || field(file, numbers + 10) != entry.green ||
                field(file, numbers + 15) != entry.blue)
                return report("the high-score file differs from memory at list " + std::to_string(list) + " entry " +
                              std::to_string(i));
        }
}

void checkOptionsFile() {
    const std::string file = fileBytes(platform::optionsFileName);
    if (file.size() != std::size_t(optionsFileSize)) return report("the options file is " + std::to_string(file.size()) + " bytes");
    for (int i = 0; i < 2; ++i) {
        // After the five bytes of the version each player takes 35: a name of 20 and three colours
        // of 5. The players start at 5 and 40, and the options follow at 75.
        std::size_t at = 5 + std::size_t(i) * 35;
        if (!sameName(file, at, players[i].name) || field(file, at + 20) != players[i].red ||
            field(file, at + 25) != players[i].green || field(file, at + 30) != players[i].blue)
            return report("the options file differs from memory for player " + std::to_string(i + 1));
    }
    // hideKey is compared as the single character stored at 85, not as a number.
    if (field(file, 75) != options.sound || field(file, 80) != options.askName || file[85] != options.hideKey ||
        field(file, 123) != options.showShotZone || field(file, 128) != options.backgroundPicture ||
        field(file, 133) != options.freezeBackground || field(file, 138) != options.showMessage)
        report("the options file differs from memory in the options");
}

// The ball and the ranges are checked at every record, whatever its kind. A data file is compared
// right when its write is recorded, before play can change the memory it was written from.
void onRecord(const sim::EventRef& event) {
    checkBall();
    checkRanges();
    if (event.kind != sim::EventKind::File) return;
    const sim::FileEvent& file = sim::records().files[event.index];
    if (!file.write) return;
    if (file.name == platform::highScoreFileName) checkHighScoreFile();
    if (file.name == platform::optionsFileName) checkOptionsFile();
}

// Moves, drags, clicks of either button and keys, anywhere on the work area; never the quit keys.
std::string randomInput(std::mt19937& random, int width, int height, std::uint32_t ms) {
    static const char* const keys[] = {"h", "H", "m", "a", "z", "7", "Space", "Enter", "Left", "Right", "Backspace", "Delete"};
    // The upper bound of `key` is the last index of `keys` and has to follow any change to that
    // list.
    std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1), pause(0, 400), pick(0, 99), key(0, 11);
    std::ostringstream script;
    for (std::uint32_t now = 0; now < ms;) {
        int choice = pick(random);
        if (choice < 40) script << "move " << x(random) << ' ' << y(random) << '\n';
        else if (choice < 60) script << "drag " << x(random) << ' ' << y(random) << ' ' << 30 + pause(random) << '\n';
        else if (choice < 80) script << "down left\nup left\n";
        else if (choice < 88) script << "down right\nup right\n";
        else script << "key " << keys[key(random)] << '\n';
        std::uint32_t wait = std::uint32_t(pause(random));
        script << "wait " << wait << '\n';
        // The 200 is a flat guess at what the action itself takes, a drag lasting 30 to 430 ms. It
        // also moves `now` on when the wait is 0, so the loop ends.
        now += wait + 200;
    }
    return script.str();
}

class Soak : public HostileStart, public ::testing::WithParamInterface<SoakCase> {
protected:
    void prepareDisplay(Display display) {
        config.composited = display == Display::Composited;
        writeFirstRunFiles();
        options.backgroundPicture = display == Display::OverPicture;
        options.freezeBackground = display == Display::OverFrozenDesktop;
        // The game loads its options from the file at each start, so the changed ones must be
        // saved to reach the runs.
        saveOptions(false);
        if (display == Display::OverPicture)
            std::filesystem::copy_file(SWISHBOX_SOURCE_DIR "/resources/game/BACK.BMP", folder / "BACK.BMP");
    }
};

GameType soakType;
void startSoakType() { game.type = int(soakType); }

std::uint32_t soakMinutes() {
    const char* minutes = std::getenv("SWISHBOX_SOAK_MINUTES");
    return minutes ? std::uint32_t(std::atoi(minutes)) : 2;
}

// Each run is one start of the game on the files the last one left, a few virtual minutes of random input long.
TEST_P(Soak, TheGameHoldsItsInvariantsUnderRandomInput) {
    const SoakCase c = GetParam();
    prepareDisplay(c.display);
    soakType = c.type;
    const char* fixedSeed = std::getenv("SWISHBOX_SOAK_SEED");
    // Gives each configuration a first seed of its own that stays the same between runs of the
    // test: type 3 with display 2 starts at 51.
    std::uint32_t seed = fixedSeed ? std::uint32_t(std::strtoul(fixedSeed, nullptr, 10))
                                   : std::uint32_t(int(c.type) * 16 + int(c.display) + 1);
    const std::uint32_t runMs = 5 * 60000;
    // Filled in before the listener is set, because the checks read the folder and the sizes from
    // it. The first run in prepareDisplay is already over and goes unchecked.
    finding = {{}, 0, folder, config.workWidth, config.workHeight};
    sim::setRecordListener(onRecord);
    // The time asked for is rounded up to whole runs of five minutes: 2 minutes make one run, 12
    // make three. A finding ends the loop early.
    for (std::uint32_t done = 0; done < soakMinutes() * 60000 && finding.what.empty(); done += runMs, ++seed) {
        std::mt19937 random(seed);
        std::string script = leaveTitle() + randomInput(random, config.workWidth, config.workHeight, runMs);
        sim::Script parsed;
        sim::ScriptError error;
        ASSERT_TRUE(sim::parseScript(script, parsed, error)) << "seed " << seed << " line " << error.line << ": " << error.message;
        sim::reset(config);
        resetGameState();
        // Comes after resetGameState, so that the reset cannot undo the chosen type.
        startSoakType();
        sim::loadScript(parsed);
        sim::RunResult result = sim::run(support::startGame, runMs + 1000);
        EXPECT_FALSE(result.stopped) << "seed " << seed << ": the game did not end after the quit";
        if (!finding.what.empty()) ADD_FAILURE() << "seed " << seed << " at " << finding.atMs << " ms: " << finding.what;
    }
    // Otherwise the next configuration's first run would be checked against this one's folder.
    sim::setRecordListener(nullptr);
}

std::vector<SoakCase> everyCase() {
    std::vector<SoakCase> cases;
    for (GameType type : {GameType::Free, GameType::TwoMinClock, GameType::GameTo21, GameType::ConsecutiveShots, GameType::TwoPlayer})
        for (Display display : {Display::Plain, Display::Composited, Display::OverPicture, Display::OverFrozenDesktop})
            cases.push_back({type, display});
    return cases;
}

// Both lists are indexed by the enum values, so they must keep the order of GameType and Display.
const char* const typeNames[] = {"Free", "TwoMinClock", "GameTo21", "ConsecutiveShots", "TwoPlayer"};
const char* const displayNames[] = {"Plain", "Composited", "OverPicture", "OverFrozenDesktop"};

// Makes names such as GameTo21_OverPicture; the test library accepts letters, digits and
// underscores here, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Configurations, Soak, ::testing::ValuesIn(everyCase()), [](const auto& info) {
    return std::string(typeNames[int(info.param.type)]) + "_" + displayNames[int(info.param.display)];
});

}  // namespace
