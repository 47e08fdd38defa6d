// The three standard games chosen from the menu, named, played to their end and entered in the high-score list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "files/high_scores.h"
#include "tests/flows/flow_run.h"

namespace flows {
namespace {

// Every name, and every number in the high-score file, fills a fixed width, so the tests compare
// whole padded strings and find entries by arithmetic alone.
constexpr int nameLength = 20, fieldLength = 5;
// The file holds all the names first, then all the numbers. A list takes 200 bytes in each half,
// ten places of 20 bytes; in the numbers half those 20 bytes are four five-digit fields: the
// result, then red, green and blue.
constexpr int namesOffset = 0, numbersOffset = 600, listBytes = 200, entryBytes = 20;
constexpr int firstRowY = 40, rowStep = 40;
// Stands in `result` for a game whose result is a time, which the test works out from the run's
// own sounds instead of a fixed number.
constexpr int fromGoToWhistle = -1;

// One row drives all four tests: what to run, then what the run must show. Places count from 0, so
// place 5 is the sixth entry of its list.
struct StandardGame {
    const char* name;
    const char* script;
    std::uint32_t untilMs;
    const char* player;
    const char* introLine;
    int baskets;
    bool gameOverHeadline;  // CONSECUTIVE SHOTS ends with the congratulation alone
    int list;               // 0 clock, 1 game to 21, 2 consecutive, in file order
    bool lowerIsBetter;
    int place;
    int result;             // or fromGoToWhistle: the seconds the game took
    int shortestMs;         // the game's own length, from GO! to the whistle
    int typeAfterGameOver;  // CONSECUTIVE SHOTS stays on for the next run
};

// A `shortestMs` of 0 sets no length of its own; the whistle must still come after GO!.
const StandardGame games[] = {
    {"TwoMinuteClock", "two_minute_clock", 165000, "ANNA", "Make as many points as", 3, true, 0, false, 5, 9, 120000,
     0},
    {"GameTo21", "game_to_21", 100000, "BOB", "Score 21 points or more", 7, true, 1, true, 1, fromGoToWhistle, 0, 0},
    {"ConsecutiveShots", "consecutive_shots", 76000, "CYD", "Make as many shots in", 3, false, 2, false, 5, 3, 0, 3},
};

// GoogleTest finds this by argument-dependent lookup and prints the game's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const StandardGame& game, std::ostream* out) { *out << game.name; }

// The name may have at most 20 characters: the subtraction is unsigned, and a longer one would ask
// for a huge string and throw.
std::string padded(const std::string& name) { return name + std::string(nameLength - name.size(), ' '); }

// Pads with leading zeros, so 100 becomes "00100". The value must be from 0 to 99999.
std::string digits(int value) {
    std::string text = std::to_string(value);
    return std::string(fieldLength - text.size(), '0') + text;
}

// The folder is declared first, so it is made before the run and outlives it.
struct GameRun {
    support::TestFolder folder;
    FlowRun run;
};

// Each test reads the recording of one finished run and changes nothing in it, so the tests can
// run in any order or alone; whichever asks first pays for the run.
class StandardGames : public ::testing::TestWithParam<StandardGame> {
protected:
    // One run per game, shared by its tests.
    static const FlowRun& runOf(const StandardGame& game) {
        static std::map<std::string, GameRun> runs;
        // Builds the entry in place only when the script is new. Map nodes never move, so
        // references handed out earlier stay valid when another game is added.
        auto [it, fresh] = runs.try_emplace(game.script);
        if (fresh) it->second.run = runFlow(game.script, it->second.folder.path, {game.untilMs, {}});
        return it->second.run;
    }
    const StandardGame& game() const { return GetParam(); }
    const FlowRun& run() const { return runOf(game()); }

    int whistle() const { return firstPlayed(run(), "WHISTLE"); }
    // GO! is drawn pressed when the game starts.
    int go() const {
        // Keeps the last match, not the first, and stays -1 when GO! was never drawn pressed.
        int at = -1;
        for (const TextDrawn& text : run().texts())
            if (text.text == "GO!" && text.red == 100) at = text.t;
        return at;
    }
    // The offset picks the half of the file. CYD at place 5 of list 2 has the name at 0 + 400 +
    // 100 = 500 and the numbers at 1100.
    std::string entry(int offset, int place) const {
        return run()
            .dataFile("Serocs.dat")
            .substr(std::size_t(offset + game().list * listBytes + place * entryBytes), entryBytes);
    }
};

TEST_P(StandardGames, TheNameTypedIsThePlayersAndTheGameIsIntroduced) {
    const std::vector<TextDrawn> texts = run().texts();
    const std::string name = padded(game().player);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextDrawn& t) {
        return t.text == name && t.x == 15 && t.y == 50;
    })) << "the name page shows the name typed";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const TextDrawn& t) { return t.text == game().introLine && t.x == 15 && t.y == 10; }));
    EXPECT_GE(go(), 0);
    EXPECT_EQ(run().state()["players"][0]["name"].text, name);
}

TEST_P(StandardGames, TheBasketsScoreAndTheWhistleEndsTheGameOnTheGameOverScreen) {
    int goals = 0;
    // Adds 1 for each GOAL strictly between GO! and the whistle; with no whistle the time is -1
    // and nothing counts.
    for (const Played& sound : run().sounds()) goals += sound.name == "GOAL" && sound.t > go() && sound.t < whistle();
    EXPECT_EQ(goals, game().baskets);
    ASSERT_GT(whistle(), go());
    // Searches again from the millisecond after the first whistle; -1 means none was found.
    EXPECT_EQ(firstPlayed(run(), "WHISTLE", whistle() + 1), -1) << "one whistle";
    EXPECT_GE(whistle() - go(), game().shortestMs);

    // The game-over screen is the ball window grown to 280 wide, so its first such size at or
    // after the whistle marks when to read the texts.
    const std::vector<WindowMove> moves = run().windows("ball");
    const auto screen = std::find_if(moves.begin(), moves.end(),
                                     [&](const WindowMove& m) { return m.t >= whistle() && m.width == 280; });
    ASSERT_NE(screen, moves.end());
    EXPECT_EQ(screen->height, 150);
    // Half of 280 and half of 150 are taken off the middle of a 1024 by 738 area, so the screen is
    // centred at 372, 294.
    EXPECT_EQ(screen->x, 1024 / 2 - 140);
    EXPECT_EQ(screen->y, 738 / 2 - 75);
    const std::vector<TextDrawn> shown = textsAt(run(), screen->t);
    // Compared, not just expected: the headline must be missing where the row says so.
    EXPECT_EQ(hasText(shown, "GAME OVER!", 40, 10), game().gameOverHeadline);
    EXPECT_TRUE(hasText(shown, "Congradulations you made", 10, 50));
    EXPECT_TRUE(hasText(shown, "The HIGH SCORE list!", 25, 70));
    EXPECT_TRUE(hasText(shown, "OK", 123, 115));
}

TEST_P(StandardGames, TheResultStandsAtItsPlaceInTheHighScoreFile) {
    // Stops here on a wrong size, since the entries below are cut out by offset and `substr`
    // throws when it starts past the end.
    ASSERT_EQ(run().dataFile("Serocs.dat").size(), std::size_t(highScoreFileSize));
    EXPECT_EQ(entry(namesOffset, game().place), padded(game().player));
    const std::string numbers = entry(numbersOffset, game().place);
    EXPECT_EQ(numbers.substr(fieldLength), digits(100) + digits(220) + digits(100)) << "the player's colour";
    const int stored = std::atoi(numbers.substr(0, fieldLength).c_str());
    // The file keeps the result multiplied by `highScoreFactor`, so a remainder means the field is
    // not a result at all.
    ASSERT_EQ(stored % highScoreFactor, 0) << numbers;
    if (game().result == fromGoToWhistle) {
        // The clock starts once the ball is back in play, a fraction of a second after GO!, and stops at the
        // winning basket, whose cheer the whistle waits for.
        const int cheer = firstPlayed(run(), "CHEER", whistle() - 3000);
        // Division drops the fraction: 42400 ms gives 42, and the stored time may then be 42 or
        // 41.
        const int wholeSeconds = ((cheer >= 0 ? cheer : whistle()) - go()) / 1000;
        EXPECT_LE(stored / highScoreFactor, wholeSeconds);
        EXPECT_GE(stored / highScoreFactor, wholeSeconds - 1);
    } else {
        EXPECT_EQ(stored / highScoreFactor, game().result);
    }
    // The list stays in order around the new entry.
    for (int place = 1; place < highScoreCount; ++place) {
        const int better = std::atoi(entry(numbersOffset, place - 1).substr(0, fieldLength).c_str());
        const int worse = std::atoi(entry(numbersOffset, place).substr(0, fieldLength).c_str());
        EXPECT_TRUE(game().lowerIsBetter ? better <= worse : better >= worse)
            << "places " << place - 1 << " and " << place;
    }
}

TEST_P(StandardGames, AfterTheGameOverScreenTheHighScoreScreenListsThePlayer) {
    const std::vector<TextDrawn> texts = run().texts();
    // Place 5 is drawn at 40 + 40 * 5 = 240.
    const int row = firstRowY + rowStep * game().place;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextDrawn& t) {
        return t.win.empty() && t.x == 10 && t.y == row && t.text == padded(game().player);
    }));
    const Json& state = run().state();
    EXPECT_EQ(state["game"]["overPending"].integer(), 0);
    EXPECT_EQ(state["game"]["type"].integer(), game().typeAfterGameOver);
    EXPECT_EQ(state["menu"]["page"].text, "HighScores");
    EXPECT_EQ(run().driverStatus, 0);
}

// The name becomes the test's suffix, so each must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Games, StandardGames, ::testing::ValuesIn(games),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flows
