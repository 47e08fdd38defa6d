// Start-up over damaged data files and data folders: the game runs on with the defaults or what it could read.
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "files/options_file.h"
#include "tests/hardening/hostile_start.h"

namespace {

using DamagedFiles = HostileStart;

// Where the first number field of each list's first entry lies.
constexpr std::size_t firstScoreAt = 600;

TEST_F(DamagedFiles, AHighScoreFileCutShortAnywhereIsReplacedByTheDefaults) {
    writeFirstRunFiles();
    std::string good = defaultScores;
    good.replace(0, 12, "Kept Player ");
    for (std::size_t length = 0; length < good.size(); ++length) {
        writeBytes(platform::highScoreFileName, good.substr(0, length));
        resetGameState();
        sim::reset(config);
        loadHighScores();
        ASSERT_TRUE(showsDefaultHighScores()) << "cut at " << length;
        ASSERT_TRUE(holdsDefaultHighScoreFile()) << "cut at " << length;
    }
}

struct ScoreFileCase {
    const char* what;
    std::string bytes;
    bool keptAsRead;   // false: the defaults replace it
    int bestClockScore;
};

TEST_F(DamagedFiles, TheGameStartsOverAnyHighScoreFileAndKeepsWhatItCouldRead) {
    writeFirstRunFiles();
    std::string nonDigits = defaultScores;
    nonDigits.replace(firstScoreAt, 5, "  12x");   // 12 is no multiple of the factor
    std::string leadingDigits = defaultScores;
    leadingDigits.replace(firstScoreAt, 5, "0400x");   // 400 is: a score of 50
    const ScoreFileCase cases[] = {
        {"padded with garbage", defaultScores + std::string(300, '\x9c'), true, 41},
        {"all zero bytes", std::string(1200, '\0'), true, 0},
        {"all 0xFF", std::string(1200, '\xff'), true, 0},
        {"a score field with a letter after no multiple", nonDigits, false, 41},
        {"a score field with digits then a letter", leadingDigits, true, 50},
        {"empty", "", false, 41},
    };
    for (const ScoreFileCase& c : cases) {
        writeBytes(platform::highScoreFileName, c.bytes);
        writeBytes(platform::optionsFileName, defaultOptions);
        startAndRun(leaveTitle() + "move 300 300\nwait 100\ndrag 400 200 150\n", 3000);
        if (c.keptAsRead) {
            EXPECT_EQ(readBytes(platform::highScoreFileName), c.bytes) << c.what;
        } else {
            EXPECT_TRUE(holdsDefaultHighScoreFile()) << c.what;
        }
        EXPECT_EQ(clockHighScores[0].score, c.bestClockScore) << c.what;
    }
}

TEST_F(DamagedFiles, AnOptionsFileCutAtEveryLengthStartsTheGameAndIsWrittenWholeAtQuit) {
    writeFirstRunFiles();
    for (std::size_t length = 0; length <= defaultOptions.size(); ++length) {
        writeBytes(platform::optionsFileName, defaultOptions.substr(0, length));
        sim::RunResult result = support::runGame(config, leaveTitle() + "wait 600\nkey Escape\n", 5000);
        ASSERT_EQ(result.exitCode, 0) << "cut at " << length;
        ASSERT_FALSE(result.quitAtDeadline) << "cut at " << length;
        ASSERT_EQ(readBytes(platform::optionsFileName).size(), std::size_t(optionsFileSize)) << "cut at " << length;
    }
}

TEST_F(DamagedFiles, AnOptionsFileOfAnUnknownVersionResetsTheHighScoresAndIsReadFromItsStart) {
    writeFirstRunFiles();
    std::string kept = defaultScores;
    kept.replace(0, 12, "Kept Player ");
    writeBytes(platform::highScoreFileName, kept);
    std::string unknown = " 9.99" + defaultOptions.substr(5);
    writeBytes(platform::optionsFileName, unknown);
    startAndRun("", 2000);
    EXPECT_TRUE(holdsDefaultHighScoreFile());
    // Read from offset 0, the first name starts with the version's bytes.
    EXPECT_EQ(std::string(players[0].name, 5), " 9.99");
}

// A damaged file can hold any number; what the game writes back must still be digits.
TEST_F(DamagedFiles, ASensitivityOutsideItsFieldIsWrittenBackAsDigits) {
    writeFirstRunFiles();
    const char* fields[] = {"-05.5", "  nan", " 1e38", "  inf", "99999"};
    for (const char* field : fields) {
        std::string options = defaultOptions;
        options.replace(90, 5, field);
        writeBytes(platform::optionsFileName, options);
        sim::RunResult result = support::runGame(config, leaveTitle() + "wait 600\nkey Escape\n", 5000);
        EXPECT_EQ(result.exitCode, 0) << field;
        std::string written = readBytes(platform::optionsFileName);
        ASSERT_EQ(written.size(), std::size_t(optionsFileSize)) << field;
        std::string tenths = written.substr(90, 5);
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(tenths[0])) && std::isdigit(static_cast<unsigned char>(tenths[1])) &&
                    std::isdigit(static_cast<unsigned char>(tenths[2])) && tenths[3] == '.' &&
                    std::isdigit(static_cast<unsigned char>(tenths[4])))
            << field << " came back as \"" << tenths << "\"";
    }
}

// The sensitivity is the throw's factor: a damaged one must still give a throw that flies and lands.
TEST_F(DamagedFiles, AThrowWithASensitivityOutsideItsRangeStaysOnTheScreen) {
    writeFirstRunFiles();
    const char* fields[] = {"  nan", " 1e38", "  inf", "-99.9", "  0.0"};
    for (const char* field : fields) {
        std::string options = defaultOptions;
        options.replace(90, 5, field);
        writeBytes(platform::optionsFileName, options);
        startAndRun(leaveTitle() + "wait 9000\n", 10000);
        const int grabX = ball.windowX + 13, grabY = ball.windowY + 13;
        writeBytes(platform::optionsFileName, options);
        std::string grabAndThrow = "move " + std::to_string(grabX) + " " + std::to_string(grabY) + "\nwait 100\ndrag 500 200 150\nmove 510 190\n";
        startAndRun(leaveTitle() + "wait 8500\n" + grabAndThrow + "wait 6000\n", 16000);
        const platform::Rect square = sim::windowRect(windows.ball);
        EXPECT_GE(square.left, 0) << field;
        EXPECT_LE(square.right, config.workWidth) << field;
        EXPECT_LE(square.bottom, config.workHeight) << field;
    }
}

TEST_F(DamagedFiles, ADataFolderThatIsAFileLeavesTheDefaultsAndSaysSoAndTheFileUntouched) {
    std::filesystem::path notAFolder = folder / "data";
    {
        std::ofstream out(notAFolder);
        out << "mine";
    }
    config.dataDir = notAFolder;
    startAndRun("", 2000);
    EXPECT_TRUE(showsDefaultHighScores());
    EXPECT_TRUE(textDrawn("Could not open File"));
    std::ifstream in(notAFolder);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
}

TEST_F(DamagedFiles, AReadOnlyDataFolderKeepsItsFilesAndTheGameRunsOnWhatItRead) {
    writeFirstRunFiles();
    std::string kept = defaultScores;
    kept.replace(0, 12, "Kept Player ");
    writeBytes(platform::highScoreFileName, kept);
    ::chmod(folder.c_str(), 0555);
    if (std::ofstream(folder / "probe")) GTEST_SKIP() << "this user writes into read-only folders";
    startAndRun(leaveTitle() + "wait 500\nkey Escape\n", 3000);
    EXPECT_EQ(std::string(clockHighScores[0].name, 12), "Kept Player ");
    EXPECT_EQ(readBytes(platform::highScoreFileName), kept);
    EXPECT_EQ(readBytes(platform::optionsFileName), defaultOptions);
}

}  // namespace
