// The high-score lists: defaults, the 1200-byte file byte for byte, damage, and the insertion order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>

#include "files/data_file.h"
#include "files/high_scores.h"
#include "platform/files.h"
#include "platform/window.h"
#include "state/random.h"
#include "tests/files/data_folder.h"

namespace {

// Checks how the three high-score lists travel between memory and their file. The tests load,
// save, reset or insert through the program's own functions, then compare the global lists with a
// copy taken earlier and the raw bytes with offsets worked out here. Filler colours are random, so
// a test that expects a reset to give known lists must seed the generator just before it. Clearing
// the lists before a second load proves that the values came from the file. The later tests make
// the simulator refuse writes or reads, or put a folder where the file belongs.
constexpr const char* fileName = platform::highScoreFileName;
// The order is that of the lists in the file, and game types 1 to 3 match indexes 0 to 2.
PlayerRecord* const lists[3] = {clockHighScores, gameTo21HighScores, consecutiveHighScores};

using Lists = PlayerRecord[3][highScoreCount];

// The thirty names of 20 bytes fill the first 600 bytes, list after list: entry 4 of list 1 starts
// at (10 + 4) * 20 = 280.
int nameAt(int list, int index) {
    return (list * 10 + index) * 20;
}

// The numbers follow the names in the same order, four fields of five digits for an entry: score,
// red, green, blue. The last entry starts at 600 + 29 * 20 = 1180 and ends the file at 1200.
int numbersAt(int list, int index) {
    return 600 + (list * 10 + index) * 20;
}

// The parameter is a reference to the whole array, so sizeof to[list] covers ten records. The size
// of lists[list] would be that of a pointer.
void copyLists(Lists& to) {
    for (int list = 0; list < 3; ++list)
        std::memcpy(to[list], lists[list], sizeof to[list]);
}

// Run before a second load, so that values still in memory cannot pass for values read from the
// file.
void clearLists() {
    for (PlayerRecord* list : lists)
        std::fill(list, list + highScoreCount, PlayerRecord{});
}

// Names are compared up to their zero byte, so what lies behind it in the record does not count.
// The expected name labels a failing number.
void expectSameEntry(const PlayerRecord& actual, const PlayerRecord& expected) {
    EXPECT_STREQ(actual.name, expected.name);
    EXPECT_EQ(actual.score, expected.score) << expected.name;
    EXPECT_EQ(actual.red, expected.red) << expected.name;
    EXPECT_EQ(actual.green, expected.green) << expected.name;
    EXPECT_EQ(actual.blue, expected.blue) << expected.name;
}

void expectLists(const Lists& expected) {
    for (int list = 0; list < 3; ++list)
        for (int index = 0; index < highScoreCount; ++index)
            expectSameEntry(lists[list][index], expected[list][index]);
}

// Every field different, so that a field written to the wrong place shows.
void installDistinctLists() {
    for (int list = 0; list < 3; ++list) {
        for (int index = 0; index < highScoreCount; ++index) {
            PlayerRecord& entry = lists[list][index];
            entry = {};
            std::snprintf(entry.name, sizeof entry.name, "List %d entry %d", list, index);
            // Entry 3 of list 1 gets score 103, red 3, green 11 and blue 203, so swapped fields,
            // entries or lists change what is read.
            entry.score = 100 * list + index;
            entry.red = index;
            entry.green = 10 + list;
            entry.blue = 200 + index;
        }
    }
}

class HighScoreFile : public DataFolderTest {
protected:
    // The default lists and their file, as a reset with the fixture's seed makes them.
    void makeDefaults() {
        // A reset draws the filler colours from the generator. Seeding here fixes them, and
        // seeding again at the end lets the next reset in the test draw the same ones, so it can
        // be compared with these defaults.
        seedDraws(7);
        resetHighScores();
        copyLists(defaults);
        defaultFile = readBytes(fileName);
        seedDraws(7);
    }

    Lists defaults;
    std::string defaultFile;
};

// With an empty data folder the load itself must create the file. The expected scores run
// downwards in the first and third lists and upwards in the second, where a lower score is better.
TEST_F(HighScoreFile, FirstStartWritesTheDefaultsAndReadsThemBack) {
    const int scores[3][5] = {{41, 31, 23, 14, 11}, {56, 66, 83, 98, 115}, {9, 8, 8, 8, 3}};
    const int colours[3][5][3] = {
        {{255, 55, 55}, {255, 55, 255}, {155, 155, 55}, {255, 55, 55}, {155, 155, 155}},
        {{55, 255, 55}, {255, 255, 55}, {255, 255, 255}, {55, 255, 55}, {155, 255, 55}},
        {{55, 55, 255}, {55, 255, 255}, {55, 255, 255}, {55, 55, 255}, {255, 55, 155}}};

    loadHighScores();

    std::string file = readBytes(fileName);
    ASSERT_EQ(file.size(), 1200u);
    for (int list = 0; list < 3; ++list) {
        for (int index = 0; index < 5; ++index) {
            const PlayerRecord& entry = lists[list][index];
            EXPECT_EQ(entry.score, scores[list][index]);
            EXPECT_EQ(entry.red, colours[list][index][0]);
            EXPECT_EQ(entry.green, colours[list][index][1]);
            EXPECT_EQ(entry.blue, colours[list][index][2]);
            // The file holds the score multiplied by the factor, while the record in memory holds
            // it plain.
            EXPECT_EQ(file.substr(numbersAt(list, index), 20),
                      five(entry.score * highScoreFactor) + five(entry.red) + five(entry.green) + five(entry.blue));
        }
        EXPECT_EQ(std::strlen(lists[list][0].name), 20u) << "the top nickname is padded";
        EXPECT_EQ(file.substr(nameAt(list, 0), 20), lists[list][0].name);
        // The other names are shorter than the field, so the comparison takes one byte more than
        // the length to include the closing zero.
        for (int index = 1; index < 5; ++index) {
            std::size_t length = std::strlen(lists[list][index].name);
            EXPECT_GT(length, 0u);
            EXPECT_LT(length, 20u);
            EXPECT_EQ(file.substr(nameAt(list, index), length + 1), std::string(lists[list][index].name, length + 1));
        }
    }
    Lists written;
    copyLists(written);
    // The second load has to fill the emptied lists from the file. The single write counted below
    // shows that it found the file good and did not reset it.
    clearLists();
    loadHighScores();
    expectLists(written);
    EXPECT_EQ(countFileEvents(fileName, true), 1);
}

// The fillers' colours are drawn at random: each a colour of 0 to 254, and the file holds the same ones.
TEST_F(HighScoreFile, FillersAreAnonymousWithRandomColoursTheFileKeeps) {
    // The filler score of each list, in list order; 600 is a poor result in the second list
    // because low scores win there.
    const int fillers[3] = {5, 600, 2};
    loadHighScores();
    std::string file = readBytes(fileName);

    for (int index = 5; index < 10; ++index) {
        for (int list = 0; list < 3; ++list) {
            const PlayerRecord& entry = lists[list][index];
            EXPECT_STREQ(entry.name, "Anonymous");
            // Ten bytes are the nine letters and the zero byte that ends them.
            EXPECT_EQ(file.substr(nameAt(list, index), 10), std::string("Anonymous", 10));
            EXPECT_EQ(entry.score, fillers[list]);
            for (int component : {entry.red, entry.green, entry.blue}) {
                EXPECT_GE(component, 0);
                EXPECT_LT(component, 255);
            }
            // The offset of 5 skips the score field, leaving the three colours of 15 bytes in all.
            EXPECT_EQ(file.substr(numbersAt(list, index) + 5, 15),
                      five(entry.red) + five(entry.green) + five(entry.blue));
        }
    }
}

// Two names are set to edge cases: one that fills all 20 bytes and a filler with score 0.
TEST_F(HighScoreFile, SaveWritesEveryFieldInItsPlace) {
    installDistinctLists();
    // Copying 21 bytes takes the closing zero along, which the record has room for but the file
    // field has not.
    std::memcpy(gameTo21HighScores[2].name, "ABCDEFGHIJKLMNOPQRST", 21);
    std::strcpy(consecutiveHighScores[9].name, "Anonymous");
    consecutiveHighScores[9].score = 0;

    saveHighScores();

    std::string file = readBytes(fileName);
    ASSERT_EQ(file.size(), 1200u);
    for (int list = 0; list < 3; ++list) {
        for (int index = 0; index < highScoreCount; ++index) {
            const PlayerRecord& entry = lists[list][index];
            // A name shorter than the field ends with a zero byte; a full one has no room for it.
            std::size_t length = std::min<std::size_t>(std::strlen(entry.name) + 1, 20);
            EXPECT_EQ(file.substr(nameAt(list, index), length), std::string(entry.name, length));
            EXPECT_EQ(file.substr(numbersAt(list, index), 20),
                      five(entry.score * highScoreFactor) + five(entry.red) + five(entry.green) + five(entry.blue));
        }
    }
    EXPECT_EQ(file.substr(nameAt(2, 9), 10), std::string("Anonymous", 10));
    EXPECT_EQ(file.substr(numbersAt(2, 9), 5), "00000");

    Lists saved;
    copyLists(saved);
    clearLists();
    loadHighScores();
    expectLists(saved);
}

TEST_F(HighScoreFile, ScoreThatIsNoMultipleOfTheFactorResetsAllThreeLists) {
    makeDefaults();
    installDistinctLists();
    saveHighScores();
    std::string file = readBytes(fileName);
    // Entry 3 of the clock list was saved as 3 times the factor. One more is still a readable
    // number but leaves a remainder, and this single field must cost all three lists their
    // contents.
    file.replace(numbersAt(0, 3), 5, five(3 * highScoreFactor + 1));
    writeBytes(fileName, file);

    loadHighScores();

    expectLists(defaults);
    EXPECT_EQ(readBytes(fileName), defaultFile);
}

// The distinct lists are saved first, so a cut file that was partly accepted would leave some of
// them in memory.
TEST_F(HighScoreFile, ShortFileCountsAsDamagedLongerKeepsItsFirst1200Bytes) {
    makeDefaults();
    installDistinctLists();
    saveHighScores();
    const std::string good = readBytes(fileName);
    Lists distinct;
    copyLists(distinct);

    for (std::size_t size : {0, 20, 600, 1199}) {
        SCOPED_TRACE(size);
        writeBytes(fileName, good.substr(0, size));
        // The reset in the previous round used up draws, so the seed must be set again for the
        // colours to match the defaults.
        seedDraws(7);
        loadHighScores();
        expectLists(defaults);
        EXPECT_EQ(readBytes(fileName), defaultFile);
    }

    // The loop left the default file on disk, so the good bytes are written again with 100 surplus
    // ones behind them.
    writeBytes(fileName, good + std::string(100, 'x'));
    loadHighScores();
    expectLists(distinct);
}

TEST_F(HighScoreFile, NumberFieldsParseLikeTheCLibrary) {
    installDistinctLists();
    saveHighScores();
    std::string file = readBytes(fileName);
    // Cut into fives this reads "  16x", "  12a", "abcde" and "7 7 7". Leading blanks are skipped
    // and reading stops at the first character that is no digit, which gives 16, 12, 0 and 7.
    file.replace(numbersAt(0, 0), 20, "  16x  12aabcde7 7 7");
    // Letters alone give 0, which is a multiple of the factor, so the file does not count as
    // damaged.
    file.replace(numbersAt(1, 4), 5, "zzzzz");
    writeBytes(fileName, file);

    loadHighScores();

    EXPECT_EQ(clockHighScores[0].score, 16 / highScoreFactor);
    EXPECT_EQ(clockHighScores[0].red, 12);
    EXPECT_EQ(clockHighScores[0].green, 0);
    EXPECT_EQ(clockHighScores[0].blue, 7);
    EXPECT_EQ(gameTo21HighScores[4].score, 0);
    EXPECT_STREQ(clockHighScores[1].name, "List 0 entry 1") << "the rest of the file is kept";
}

// One result to insert into the default lists, with the index it should take there.
struct InsertCase {
    int gameType;
    int score;
    int place;   // -1: not recorded
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << "game type " << c.gameType << ", score " << c.score << ", place " << c.place;
}

class HighScoreInsert : public HighScoreFile, public ::testing::WithParamInterface<InsertCase> {};

// The defaults give the clock list 41, 31, 23, 14, 11, 5, 5, 5, 5, 5.
TEST_P(HighScoreInsert, NewResultGoesBehindEqualScores) {
    const InsertCase& c = GetParam();
    makeDefaults();
    // Making the defaults has already written the file, so only the difference from this count
    // belongs to the insertion.
    int writesBefore = countFileEvents(fileName, true);
    PlayerRecord player{};
    std::strcpy(player.name, "New Player          ");
    player.score = c.score;
    player.red = 1;
    player.green = 2;
    player.blue = 3;
    game.highScoreMade = 0;

    insertHighScore(c.gameType, player);

    EXPECT_EQ(game.highScoreMade, c.place >= 0);
    EXPECT_EQ(countFileEvents(fileName, true) - writesBefore, c.place >= 0 ? 1 : 0);
    Lists expected;
    std::memcpy(expected, defaults, sizeof expected);
    // Game type 1 belongs to list 0, type 2 to list 1 and type 3 to list 2.
    int list = c.gameType - 1;
    if (c.place >= 0) {
        // Entries from the new place on move down by one and the last drops out. Score 23 meets
        // 41, 31, 23, 14 and goes to index 3, behind its equal, so 14 moves to index 4.
        for (int index = highScoreCount - 1; index > c.place; --index)
            expected[list][index] = defaults[list][index - 1];
        expected[list][c.place] = player;
    }
    expectLists(expected);
    // The same lists must come back from the file, so the insertion was saved and not just made in
    // memory.
    clearLists();
    loadHighScores();
    expectLists(expected);
}

// The refused cases equal the fillers: ten entries are as good or better, so no place is left. In
// the second list 599 beats a filler of 600 and takes index 5.
INSTANTIATE_TEST_SUITE_P(Lists, HighScoreInsert,
                         ::testing::Values(InsertCase{1, 5, -1}, InsertCase{1, 23, 3}, InsertCase{1, 6, 5},
                                           InsertCase{1, 42, 0}, InsertCase{2, 600, -1}, InsertCase{2, 599, 5},
                                           InsertCase{2, 56, 1}, InsertCase{2, 55, 0}, InsertCase{3, 2, -1},
                                           InsertCase{3, 8, 4}, InsertCase{3, 3, 5}));

TEST_F(HighScoreFile, GameTypesWithoutAListChangeNothing) {
    makeDefaults();
    int writesBefore = countFileEvents(fileName, true);
    PlayerRecord player{};
    // A score of 1000 would lead the first and third default lists, so a wrongly chosen list would
    // show it.
    player.score = 1000;
    for (int gameType : {0, 4, 5, -1}) {
        insertHighScore(gameType, player);
        EXPECT_EQ(game.highScoreMade, 0) << gameType;
    }
    insertHighScore(GameType::TwoPlayer, player);
    expectLists(defaults);
    EXPECT_EQ(countFileEvents(fileName, true), writesBefore);
}

// The files only report a failed write; the message the player sees is drawn by their callers.
using HighScoreFailure = HighScoreFile;

TEST_F(HighScoreFailure, ResetThatCannotWriteReportsItAndKeepsTheDefaults) {
    makeDefaults();
    writeBytes(fileName, "damaged");
    // Seven bytes are too short for a good file, so the load reads once, resets the lists and then
    // fails to write them.
    int readsBefore = countFileEvents(fileName, false);
    sim::failWritesAfter(0);

    EXPECT_FALSE(loadHighScores());

    expectLists(defaults);
    EXPECT_EQ(readBytes(fileName), "damaged");
    EXPECT_EQ(countFileEvents(fileName, false) - readsBefore, 1) << "nothing is read back after the failure";
}

TEST_F(HighScoreFailure, SaveThatCannotWriteKeepsTheListsAndTheOldFile) {
    makeDefaults();
    sim::failWritesAfter(0);
    PlayerRecord player{};
    std::memcpy(player.name, "Keeper", 7);
    // 50 beats the default top score of 41, so the entry belongs at index 0 even though its save
    // fails.
    player.score = 50;

    EXPECT_FALSE(insertHighScore(GameType::TwoMinClock, player));

    EXPECT_STREQ(lists[0][0].name, "Keeper");
    EXPECT_EQ(lists[0][0].score, 50);
    EXPECT_EQ(readBytes(fileName), defaultFile);

    // The largest possible limit lets writes through again.
    sim::failWritesAfter(std::numeric_limits<std::size_t>::max());
    EXPECT_TRUE(saveHighScores());
    EXPECT_TRUE(loadHighScores());
    EXPECT_STREQ(lists[0][0].name, "Keeper") << "the place earned reaches the file at the next save";
}

// A folder in the file's place cannot be read: the defaults are played, it is kept, and every save leaves it.
TEST_F(HighScoreFailure, FolderInTheFilesPlaceIsKept) {
    makeDefaults();
    std::filesystem::remove(pathOf(fileName));
    // The inner folder keeps the outer one from being empty, so a plain remove could not delete
    // it; the check at the end looks for it.
    std::filesystem::create_directories(pathOf(fileName) / "taken");
    int writesBefore = countFileEvents(fileName, true);

    EXPECT_TRUE(loadHighScores()) << "nothing had to be written";
    expectLists(defaults);
    EXPECT_TRUE(dataFileKept(fileName));
    PlayerRecord player{};
    std::memcpy(player.name, "Keeper", 7);
    player.score = 50;
    EXPECT_FALSE(insertHighScore(GameType::TwoMinClock, player)) << "the save is told as failed";

    EXPECT_TRUE(std::filesystem::is_directory(pathOf(fileName) / "taken"));
    EXPECT_EQ(countFileEvents(fileName, true), writesBefore);
}

// A folder that takes the file but never gives it back.
TEST_F(HighScoreFailure, FileThatIsWrittenButNeverReadBackIsRetriedOnce) {
    makeDefaults();
    sim::failReads(true);
    int writesBefore = countFileEvents(fileName, true);

    EXPECT_TRUE(loadHighScores()) << "every write went through";

    EXPECT_EQ(countFileEvents(fileName, true) - writesBefore, 2) << "the reset and its one retry";
    for (int list = 0; list < 3; ++list) {
        for (int index = 0; index < 5; ++index)
            expectSameEntry(lists[list][index], defaults[list][index]);
        // The second reset draws on from where the first stopped, so the filler colours no longer
        // match the defaults; names and scores do not depend on the draws.
        for (int index = 5; index < highScoreCount; ++index) {
            EXPECT_STREQ(lists[list][index].name, "Anonymous");
            EXPECT_EQ(lists[list][index].score, defaults[list][index].score);
        }
    }
}

}  // namespace
