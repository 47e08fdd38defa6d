// Start-up over damaged data files and data folders: the game runs on with the defaults or what it could read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "files/options_file.h"
#include "tests/hardening/hostile_start.h"

namespace {

using DamagedFiles = HostileStart;

// Counts the records whose whole text equals `text`; a longer line that merely contains it adds
// nothing.
int timesDrawn(std::string_view text) {
    const std::vector<sim::TextEvent>& texts = sim::records().texts;
    return int(std::count_if(texts.begin(), texts.end(), [&](const sim::TextEvent& event) { return event.text == text; }));
}

// The game from start-up to the quit it is given, with the files' failures set after the fresh desktop.
sim::RunResult runWith(const sim::Config& config, std::string_view script, std::uint32_t untilMs, void (*fail)()) {
    sim::Script parsed;
    sim::ScriptError error;
    // An ASSERT cannot stand in a function that returns a value, so a script that does not parse
    // is reported and the run still goes on.
    EXPECT_TRUE(sim::parseScript(script, parsed, error)) << error.message;
    sim::reset(config);
    resetGameState();
    fail();
    sim::loadScript(parsed);
    return sim::run(support::startGame, untilMs);
}

// A start blocked on a FIFO waits for a writer: after a while the watchdog becomes that writer, so that the test
// ends and says so instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path fifo) : path(std::move(fifo)), thread([this] { watch(); }) {}
    // Sets `done` under the mutex, so the watcher cannot miss it between testing it and falling
    // asleep. The inner block gives the mutex back before the join, because watch() needs it to
    // come out of its wait; holding it here would deadlock.
    ~FifoWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        thread.join();
    }
    bool fired() const { return firedFlag; }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex);
        // With a predicate, wait_for returns the predicate's value: true as soon as the destructor
        // sets `done`, false once 20 real seconds have passed without it.
        if (wake.wait_for(lock, std::chrono::seconds(20), [this] { return done; })) return;
        // Set before the open below, which is what releases a blocked start, so the test thread
        // finds the flag raised when it goes on to ask fired().
        firedFlag = true;
        // O_NONBLOCK makes the open fail at once when nobody is reading the FIFO, where it would
        // otherwise wait too. With a blocked reader it succeeds, and the close then gives that
        // reader an end of file. Nothing is written, whatever the path leads to.
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    std::filesystem::path path;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> firedFlag{false};
    // Declared last because members are built in the order of declaration: watch() starts running
    // at once and uses all the others.
    std::thread thread;
};

enum class Odd { Fifo, Folder, Device };

struct OddFile {
    const char* what;
    const char* name;
    Odd kind;
};

// Whatever sits at a data file's place, the game starts without waiting, plays with the defaults, says once that
// it could not read its file, and leaves the thing as it was, through a game's end and the quit.
TEST_F(DamagedFiles, AFifoAFolderOrADeviceAtADataFilesPlaceNeverBlocksAndIsLeftAlone) {
    const OddFile cases[] = {
        {"a FIFO for the options", platform::optionsFileName, Odd::Fifo},
        {"a FIFO for the high scores", platform::highScoreFileName, Odd::Fifo},
        {"a folder for the options", platform::optionsFileName, Odd::Folder},
        {"a device for the options", platform::optionsFileName, Odd::Device},
        {"a device for the high scores", platform::highScoreFileName, Odd::Device},
    };
    for (const OddFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so the other data file found after the run must
        // have been written by that run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path place = folder / c.name;
        if (c.kind == Odd::Fifo) {
            ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0);
        } else if (c.kind == Odd::Folder) {
            std::filesystem::create_directories(place / "inside");
        } else {
            // A link stands in for a device node, which an ordinary user may not create. /dev/zero
            // yields zero bytes without end, so reading it to its end would never finish.
            std::filesystem::create_symlink("/dev/zero", place);
        }
        sim::RunResult result;
        bool blocked = false;
        {
            FifoWatchdog watchdog(place);
            result = support::runGame(config, leaveTitle() + "wait 1000\nkey Escape\n", 10000);
            // Asked inside the block, while the watchdog still exists; its destructor then ends
            // the thread before the checks begin.
            blocked = watchdog.fired();
        }
        EXPECT_FALSE(blocked) << "the start waited on the FIFO";
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(showsDefaultHighScores());
        EXPECT_EQ(std::string(players[0].name, 8), "Player 1");
        EXPECT_EQ(timesDrawn("Could not read File"), 1);
        if (c.kind == Odd::Fifo) {
            // symlink_status looks at the entry itself and does not follow a link, so a link put
            // in the FIFO's place would fail here.
            EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(place)));
        } else if (c.kind == Odd::Folder) {
            EXPECT_TRUE(std::filesystem::is_directory(place / "inside"));
        } else {
            EXPECT_EQ(std::filesystem::read_symlink(place), "/dev/zero");
        }
        // This compares pointers, not characters. It works because each case takes its `name` from
        // one of these two constants; a name spelled out in the table would break it.
        const char* other = c.name == platform::optionsFileName ? platform::highScoreFileName : platform::optionsFileName;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / other)) << "the other file is written as ever";
    }
}

// A file this user may not read (another owner's, mode 000): its bytes stay through play and quit, whatever the
// game would have written, and the player hears of it once at the start and again when the options cannot be saved.
TEST_F(DamagedFiles, AFileThatCannotBeReadIsNeverReplaced) {
    writeFirstRunFiles();
    std::string kept = defaultScores;
    // Twelve characters over the twelve of "Swish Master", so the file keeps its length and layout
    // while its first name tells it from the defaults.
    kept.replace(0, 12, "Kept Player ");
    writeBytes(platform::highScoreFileName, kept);
    const std::string options = readBytes(platform::optionsFileName);
    const sim::RunResult result =
        runWith(config, leaveTitle() + "wait 1000\nkey Escape\n", 15000, [] { sim::denyReads(true); });
    EXPECT_EQ(result.exitCode, 0);
    // The quit came from the Escape in the script, not from the 15000 ms limit, so the messages
    // did not hold the game up for good.
    EXPECT_FALSE(result.quitAtDeadline);
    EXPECT_TRUE(showsDefaultHighScores()) << "played with the defaults";
    EXPECT_EQ(readBytes(platform::highScoreFileName), kept);
    EXPECT_EQ(readBytes(platform::optionsFileName), options);
    EXPECT_EQ(timesDrawn("Could not read File"), 1);
    EXPECT_EQ(timesDrawn("Options not saved"), 1);
}

// The quit that cannot write the options says so, in a box the player can read, before the windows go.
TEST_F(DamagedFiles, AnOptionsSaveThatFailsAtQuitIsShown) {
    writeFirstRunFiles();
    const sim::RunResult result =
        runWith(config, leaveTitle() + "wait 1000\nkey Escape\n", 15000, [] { sim::failWritesAfter(0); });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.quitAtDeadline);
    EXPECT_EQ(timesDrawn("Options not saved"), 1);
    EXPECT_EQ(timesDrawn("Could not open File"), 1);
    EXPECT_EQ(timesDrawn("Could not read File"), 0);
    const sim::TextEvent& said = *std::find_if(sim::records().texts.begin(), sim::records().texts.end(),
                                               [](const sim::TextEvent& t) { return t.text == "Options not saved"; });
    EXPECT_EQ(said.window, "Swishbox");
    const std::vector<sim::WindowEvent> moves = support::windowEventsOf("Swishbox");
    // The box must have had its place no later than the tick its text was drawn. 215 / 2 is 107 in
    // whole numbers, so on a work area 1024 wide x would be 405.
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const sim::WindowEvent& m) {
        return m.tick <= said.tick && m.width == 215 && m.height == 60 && m.x == config.workWidth / 2 - 215 / 2;
    })) << "the box has a window of its size in the middle of the work area";
    EXPECT_EQ(readBytes(platform::optionsFileName), defaultOptions);
}

// Where the first number field of each list's first entry lies.
constexpr std::size_t firstScoreAt = 600;

TEST_F(DamagedFiles, AHighScoreFileCutShortAnywhereIsReplacedByTheDefaults) {
    writeFirstRunFiles();
    std::string good = defaultScores;
    good.replace(0, 12, "Kept Player ");
    // Lengths run from 0 to one byte short of the whole file. The load is called directly instead
    // of starting the game 1200 times, and it must put the default file back by itself.
    for (std::size_t length = 0; length < good.size(); ++length) {
        writeBytes(platform::highScoreFileName, good.substr(0, length));
        // Both resets come before each load, so that lists left by the previous length are not
        // taken for this one's result.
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
    // A stored score is the real one times a factor, 8 by these numbers: 400 / 8 gives 50, while
    // 12 leaves a remainder and costs the whole file. Fields without digits count as 0, a multiple
    // like any other, so those files are kept. Bytes beyond the 1200 are left in place.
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
        // An options file of an unknown version would reset the high scores, so a sound one is put
        // back to leave the outcome to the score file alone.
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
    // The last round, at the full length, is the undamaged file, which must come through the same
    // checks.
    for (std::size_t length = 0; length <= defaultOptions.size(); ++length) {
        writeBytes(platform::optionsFileName, defaultOptions.substr(0, length));
        // Called directly because startAndRun expects the game to be running still at the
        // deadline, and here Escape has to end it before.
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
    // The version fills the first five bytes, so the replacement is five characters too and the
    // rest stays where it was. After a known version the first name starts at offset 5.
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
        // Each replacement is exactly five characters, the width of the field at offset 90, so no
        // later field moves.
        options.replace(90, 5, field);
        writeBytes(platform::optionsFileName, options);
        sim::RunResult result = support::runGame(config, leaveTitle() + "wait 600\nkey Escape\n", 5000);
        EXPECT_EQ(result.exitCode, 0) << field;
        std::string written = readBytes(platform::optionsFileName);
        // An ASSERT, because substr below throws when the file is shorter than 90 bytes.
        ASSERT_EQ(written.size(), std::size_t(optionsFileSize)) << field;
        std::string tenths = written.substr(90, 5);
        // The form is three digits, a point and one digit: "003.5" passes, "  3.5" does not, since
        // a blank is no digit.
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
        // The first run shows where the ball lies after its start. The second repeats that start
        // with the same options, so a point 13 px inside the ball's window should catch it.
        const int grabX = ball.windowX + 13, grabY = ball.windowY + 13;
        // The first run's quit writes the options again with digits in the field, so the damaged
        // bytes have to be put back.
        writeBytes(platform::optionsFileName, options);
        std::string grabAndThrow = "move " + std::to_string(grabX) + " " + std::to_string(grabY) + "\nwait 100\ndrag 500 200 150\nmove 510 190\n";
        startAndRun(leaveTitle() + "wait 8500\n" + grabAndThrow + "wait 6000\n", 16000);
        const platform::Rect square = sim::windowRect(windows.ball);
        // The top edge is not checked, since a thrown ball may rise above the screen.
        EXPECT_GE(square.left, 0) << field;
        EXPECT_LE(square.right, config.workWidth) << field;
        EXPECT_LE(square.bottom, config.workHeight) << field;
    }
}

TEST_F(DamagedFiles, ADataFolderThatIsAFileLeavesTheDefaultsAndSaysSoAndTheFileUntouched) {
    std::filesystem::path notAFolder = folder / "data";
    {
        // The inner block closes the stream, so the bytes are in the file before the game starts.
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
    // Root may write whatever the mode says, and then the folder is not read-only at all. TearDown
    // gives the owner's rights back so that the folder can be removed.
    if (std::ofstream(folder / "probe")) GTEST_SKIP() << "this user writes into read-only folders";
    // Escape comes about 1000 ms in, yet startAndRun expects the game to be running still at 3000
    // ms, so a quit finished sooner fails the test.
    startAndRun(leaveTitle() + "wait 500\nkey Escape\n", 3000);
    EXPECT_EQ(std::string(clockHighScores[0].name, 12), "Kept Player ");
    EXPECT_EQ(readBytes(platform::highScoreFileName), kept);
    EXPECT_EQ(readBytes(platform::optionsFileName), defaultOptions);
}

}  // namespace
