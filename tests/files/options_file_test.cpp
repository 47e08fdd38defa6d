// The options file byte for byte: first start, round trip, the older 123-byte layout, unknown versions, short files.
#include <cstring>
#include <string>

#include "files/high_scores.h"
#include "files/options_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/files/data_folder.h"

namespace {

// Checks how the options travel between the global records and their file of fixed-width fields. A
// test describes a file as an image of its fields, turns the image into bytes, and either writes
// them for the program to load or compares them with what the program saved. The same image then
// serves as the expected state of the records. Records keep their values between loads, so tests
// that load more than once put start-up values back where a leftover could hide a failure. Several
// tests also watch the high-score file, because options without a known version reset it.
constexpr const char* fileName = platform::optionsFileName;

// The fields of an options file, as the test composes them.
struct OptionsImage {
    // The defaults describe the file of a first start, except for the date, which a test fills in.
    std::string version = " 3.07";
    std::string name1 = "Player 1            ";
    int red1 = 100, green1 = 220, blue1 = 100;
    std::string name2 = "Player 2            ";
    int red2 = 100, green2 = 220, blue2 = 100;
    int sound = 1, askName = 1;
    char hideKey = 'h';
    // Kept as text, since the file holds exactly these five characters; the number it stands for
    // is passed to the checks separately.
    std::string sensitivity = "007.0";
    int month = 0, day = 0, year = 0;
    int switches[4] = {1, 1, 0, 1};   // shot zone, background picture, freeze background, message
    int ballKind = 0;                 // after the 143 bytes, in a whole file
};

// Builds the file in order, so offsets follow from the widths: names at 5 and 40, colours at 25
// and 60, sound at 75, hide key at 85, sensitivity at 90, date at 108, switches at 123 and ball at
// 143. With no switches the result is the 123 bytes of the older layout.
std::string bytesOf(const OptionsImage& o, int switchCount = 4) {
    std::string bytes = o.version + o.name1 + five(o.red1) + five(o.green1) + five(o.blue1);
    bytes += o.name2 + five(o.red2) + five(o.green2) + five(o.blue2);
    bytes += five(o.sound) + five(o.askName);
    // The hide key is one raw character in a five-byte field, so four zero bytes fill it up;
    // thirteen more follow the sensitivity.
    bytes += o.hideKey + std::string(4, '\0');
    bytes += o.sensitivity + std::string(13, '\0');
    bytes += five(o.month) + five(o.day) + five(o.year);
    for (int i = 0; i < switchCount; ++i)
        bytes += five(o.switches[i]);
    // The ball goes only behind a full set of switches, which makes 148 bytes.
    if (switchCount == 4) bytes += five(o.ballKind);
    return bytes;
}

// Every field away from its start-up value.
OptionsImage changedImage() {
    OptionsImage o;
    o.name1 = "Margot the Marksman ";
    o.red1 = 1, o.green1 = 2, o.blue1 = 3;
    // The explicit length keeps the bytes behind the inner zero, which a plain literal would lose:
    // 19 characters and the closing zero make the 20 bytes of the field.
    o.name2 = std::string("Kit\0 after the zero", 20);
    o.red2 = 255, o.green2 = 0, o.blue2 = 128;
    o.sound = 0, o.askName = 0;
    o.hideKey = 'q';
    o.sensitivity = "003.5";
    o.month = 2, o.day = 29, o.year = 2024;
    o.switches[0] = 0, o.switches[1] = 0, o.switches[2] = 1, o.switches[3] = 0;
    o.ballKind = 7;
    return o;
}

// Comparing 21 bytes covers what follows a zero inside the name and also demands the zero that
// must close the record after its 20 characters.
void expectPlayer(const PlayerRecord& player, const std::string& name, int red, int green, int blue) {
    EXPECT_EQ(std::string(player.name, 21), name + '\0');
    EXPECT_EQ(player.red, red);
    EXPECT_EQ(player.green, green);
    EXPECT_EQ(player.blue, blue);
}

void expectSwitches(int shotZone, int background, int freeze, int message) {
    EXPECT_EQ(options.showShotZone, shotZone);
    EXPECT_EQ(options.backgroundPicture, background);
    EXPECT_EQ(options.freezeBackground, freeze);
    EXPECT_EQ(options.showMessage, message);
}

// Compares the records with a whole image. The sensitivity is compared exactly, so the caller
// gives the float that the five characters read back as.
void expectOptionsOf(const OptionsImage& o, float sensitivity) {
    expectPlayer(players[0], o.name1, o.red1, o.green1, o.blue1);
    expectPlayer(players[1], o.name2, o.red2, o.green2, o.blue2);
    EXPECT_EQ(options.sound, o.sound);
    EXPECT_EQ(options.askName, o.askName);
    EXPECT_EQ(options.hideKey, o.hideKey);
    EXPECT_EQ(settings.mouseSensitivity.cur, sensitivity);
    EXPECT_EQ(optionsFile.firstRunMonth, o.month);
    EXPECT_EQ(optionsFile.firstRunDay, o.day);
    EXPECT_EQ(optionsFile.firstRunYear, o.year);
    expectSwitches(o.switches[0], o.switches[1], o.switches[2], o.switches[3]);
    EXPECT_EQ(ball.kind, o.ballKind);
}

void setRecordsFrom(const OptionsImage& o, float sensitivity) {
    // Copies by length, because a name may hold a zero byte in its middle. The closing zero in
    // byte 21 is left as the start-up defaults set it.
    std::memcpy(players[0].name, o.name1.data(), 20);
    std::memcpy(players[1].name, o.name2.data(), 20);
    players[0].red = o.red1, players[0].green = o.green1, players[0].blue = o.blue1;
    players[1].red = o.red2, players[1].green = o.green2, players[1].blue = o.blue2;
    options.sound = o.sound;
    options.askName = o.askName;
    options.hideKey = o.hideKey;
    settings.mouseSensitivity.cur = sensitivity;
    // The order here is month, day, year, the same as in the file.
    optionsFile = {o.month, o.day, o.year};
    options.showShotZone = o.switches[0];
    options.backgroundPicture = o.switches[1];
    options.freezeBackground = o.switches[2];
    options.showMessage = o.switches[3];
    ball.kind = o.ballKind;
}

class OptionsFile : public DataFolderTest {
protected:
    // The file of a first start, dated by the same platform clock that the program reads.
    OptionsImage today() const {
        platform::LocalDate date = platform::localDate();
        OptionsImage o;
        o.month = date.month;
        o.day = date.day;
        o.year = date.year;
        return o;
    }

    // Equal bytes alone could hide a file rewritten with the same contents, so the number of
    // writes must also be the one noted when the champion was saved.
    void expectHighScoresUntouched(const std::string& before) {
        EXPECT_EQ(readBytes(platform::highScoreFileName), before);
        EXPECT_EQ(countFileEvents(platform::highScoreFileName, true), highScoreWrites);
    }

    // A high-score file whose top clock entry no reset would make.
    std::string writeChampionHighScores() {
        // Loading first creates the default lists if there is no file yet. The score of 99 then
        // beats the default 41 and takes the top place.
        loadHighScores();
        PlayerRecord champion{};
        std::strcpy(champion.name, "Champion            ");
        champion.score = 99;
        insertHighScore(GameType::TwoMinClock, champion);
        // Counted after the insertion, so later writes stand out.
        highScoreWrites = countFileEvents(platform::highScoreFileName, true);
        return readBytes(platform::highScoreFileName);
    }

    int highScoreWrites = 0;
};

TEST_F(OptionsFile, FirstStartWritesTheDefaultsWithTodaysDate) {
    OptionsImage expected = today();
    ASSERT_GT(expected.year, 2000);

    // With no file present, the load writes one itself and stamps it with the date.
    loadOptions();

    EXPECT_EQ(readBytes(fileName), bytesOf(expected));
    EXPECT_EQ(readBytes(fileName).size(), 148u) << "the 143 bytes and the chosen ball";
    expectOptionsOf(expected, 7.0f);
    EXPECT_FALSE(exists(platform::highScoreFileName));
}

TEST_F(OptionsFile, SavedOptionsReadBackUnchanged) {
    OptionsImage changed = changedImage();
    setRecordsFrom(changed, 3.5f);
    // 150 bytes are two more than a saved file has, so a save that wrote over the old contents
    // without cutting them would leave a tail.
    writeBytes(fileName, std::string(150, 'x'));

    saveOptions(false);

    EXPECT_EQ(readBytes(fileName), bytesOf(changed)) << "a longer file keeps nothing beyond the chosen ball";
    setStartupDefaults();
    optionsFile = {};
    loadOptions();
    expectOptionsOf(changed, 3.5f);
    EXPECT_FALSE(exists(platform::highScoreFileName));
}

// The argument decides the date: false writes the one held in the records, true writes today's.
// The other fields keep their start-up values, so the last comparison can use today's image.
TEST_F(OptionsFile, FirstRunStampsTodayOtherwiseTheStoredDateStays) {
    OptionsImage stored;
    stored.month = 7, stored.day = 4, stored.year = 1999;
    setRecordsFrom(stored, 7.0f);
    saveOptions(false);
    EXPECT_EQ(readBytes(fileName), bytesOf(stored));

    saveOptions(true);
    EXPECT_EQ(readBytes(fileName), bytesOf(today()));
}

TEST_F(OptionsFile, SensitivityFormsTruncateToTheTenth) {
    const struct {
        float value;
        const char* text;
        float readBack;
    } cases[] = {{8.0f, "008.0", 8.0f}, {2.0f, "002.0", 2.0f}, {7.1f, "007.0", 7.0f}, {5.25f, "005.2", 5.2f}};
    for (const auto& c : cases) {
        settings.mouseSensitivity.cur = c.value;
        saveOptions(false);
        EXPECT_EQ(readBytes(fileName).substr(90, 5), c.text) << c.value;
        // Zero lies outside the accepted range, so the value checked below must have come from the
        // file.
        settings.mouseSensitivity.cur = 0;
        loadOptions();
        EXPECT_EQ(settings.mouseSensitivity.cur, c.readBack) << c.value;
    }
}

TEST_F(OptionsFile, Older123ByteFileIsReadWithTheSwitchesOff) {
    std::string highScores = writeChampionHighScores();
    OptionsImage older = changedImage();
    older.version = " 2.11";
    older.ballKind = 0;   // a file of that age has no ball
    // No switches means no ball either, so the file ends right after the year.
    writeBytes(fileName, bytesOf(older, 0));
    ASSERT_EQ(readBytes(fileName).size(), 123u);

    loadOptions();

    // Missing switches count as off here, not as their start-up values, of which three are on.
    older.switches[0] = older.switches[1] = older.switches[2] = older.switches[3] = 0;
    expectOptionsOf(older, 3.5f);
    expectHighScoresUntouched(highScores);

    // A save always uses the present layout: the old file grows from 123 to 148 bytes and gets the
    // new version text.
    saveOptions(false);
    older.version = " 3.07";
    EXPECT_EQ(readBytes(fileName), bytesOf(older));
}

TEST_F(OptionsFile, FileWithoutVersionIsReadFromTheStartAndResetsTheHighScores) {
    writeChampionHighScores();
    OptionsImage versionless = changedImage();
    // Without the five version bytes every field moves forward by five, so the first name starts
    // at byte 0.
    versionless.version = "";
    versionless.ballKind = 0;   // only a file with a version carries the ball
    writeBytes(fileName, bytesOf(versionless));

    loadOptions();

    expectOptionsOf(versionless, 3.5f);
    // The default top score is back and the champion is gone, so the load reset the list in memory
    // as well as its file.
    EXPECT_EQ(clockHighScores[0].score, 41);
    EXPECT_EQ(readBytes(platform::highScoreFileName).find("Champion"), std::string::npos);
    EXPECT_EQ(readBytes(platform::highScoreFileName).size(), 1200u);
}

TEST_F(OptionsFile, UnknownVersionNumbersCountAsNoVersion) {
    for (const char* version : {" 3.08", " 2.10", "Hello", " 0.00"}) {
        SCOPED_TRACE(version);
        writeChampionHighScores();
        OptionsImage unknown;
        unknown.version = version;
        std::string bytes = bytesOf(unknown);
        writeBytes(fileName, bytes);

        loadOptions();

        // The version text is taken as the start of the name: " 3.08" and the first 15 characters
        // of the stored name fill the 20 bytes. The blanks left over from the name then fall on
        // the first colour.
        EXPECT_EQ(std::string(players[0].name, 20), bytes.substr(0, 20));
        EXPECT_EQ(clockHighScores[0].score, 41);
    }
}

TEST_F(OptionsFile, ShortFileKeepsTheStartUpValuesOfWhatItLacks) {
    const OptionsImage changed = changedImage();
    const OptionsImage startUp = today();
    const std::string full = bytesOf(changed);

    // Cut after player 2's name: the rest keeps its start-up values and the date is today's.
    writeBytes(fileName, full.substr(0, 60));
    loadOptions();
    OptionsImage expected = startUp;
    expected.name1 = changed.name1, expected.red1 = 1, expected.green1 = 2, expected.blue1 = 3;
    expected.name2 = changed.name2;
    expectOptionsOf(expected, 7.0f);

    // Cut inside a field: the field is not taken.
    setStartupDefaults();
    // The sensitivity takes bytes 90 to 94, so 93 bytes leave three of its characters. The hide
    // key at 85 is still whole and is read.
    writeBytes(fileName, full.substr(0, 93));
    loadOptions();
    EXPECT_EQ(options.hideKey, 'q');
    EXPECT_EQ(settings.mouseSensitivity.cur, 7.0f);
    expectSwitches(1, 1, 0, 1);

    // Past the year, only some switches: the ones it lacks are off, as in the older layout.
    setStartupDefaults();
    OptionsImage twoSwitches = changed;
    twoSwitches.switches[0] = 0, twoSwitches.switches[1] = 1, twoSwitches.switches[2] = 1;
    // 133 bytes hold the two switches at 123 and 128. The third is 1 in the image but cut off, and
    // the message switch is off although its start-up value is on.
    writeBytes(fileName, bytesOf(twoSwitches).substr(0, 133));
    loadOptions();
    EXPECT_EQ(optionsFile.firstRunYear, 2024);
    expectSwitches(0, 1, 0, 0);
    EXPECT_FALSE(exists(platform::highScoreFileName));
}

// Any other number than 0, 1 or the year keeps the switch's default.
TEST_F(OptionsFile, SwitchThatRepeatsTheYearIsOff) {
    OptionsImage o = today();
    // The start-up value of this switch is 1, so reading the year as off gives a different result
    // from falling back to the default.
    o.switches[0] = o.year;
    o.switches[1] = 2;
    // One more than the year is an ordinary bad number, so the switch falls back to its default of
    // 0.
    o.switches[2] = o.year + 1;
    writeBytes(fileName, bytesOf(o));

    loadOptions();

    expectSwitches(0, 1, 0, 1);
}

TEST_F(OptionsFile, NoFileAndNoWayToWriteOneKeepsTheDefaults) {
    // A limit of zero makes the first write fail, yet the defaults and today's date must still be
    // in the records.
    sim::failWritesAfter(0);
    loadOptions();
    EXPECT_FALSE(exists(fileName));
    expectOptionsOf(today(), 7.0f);
}

}  // namespace

// One damaged field: the offset in the file where the bytes are replaced, a function that reads
// the record it should end up in, and the text that function must return.
struct BadField {
    const char* what;
    std::size_t at;
    std::string bytes;
    std::string (*value)();
    std::string expected;   // the start-up default
};

std::string text(int value) { return std::to_string(value); }

// A damaged field of an otherwise good file takes its default, the other fields are still read, and what goes back
// into the file at the next save is not the damage.
TEST_F(OptionsFile, AFieldThatIsNoNumberOrOutOfRangeTakesItsDefault) {
    // These functions capture nothing, so they fit the plain function pointer of the table. They
    // read the global records when called, which is after the load.
    auto red1 = [] { return text(players[0].red); };
    auto sound = [] { return text(options.sound); };
    auto askName = [] { return text(options.askName); };
    auto hideKey = [] { return std::string(1, options.hideKey); };
    auto sensitivity = [] { return std::to_string(settings.mouseSensitivity.cur); };
    auto name1 = [] { return std::string(players[0].name, 20); };
    auto shotZone = [] { return text(options.showShotZone); };
    auto freeze = [] { return text(options.freezeBackground); };
    auto kind = [] { return text(ball.kind); };
    // Month, day and year are joined into one number, so 29 February 2024 gives 20240229. A single
    // bad part must replace the whole date with today's, not just itself.
    auto date = [] { return text(optionsFile.firstRunYear * 10000 + optionsFile.firstRunMonth * 100 + optionsFile.firstRunDay); };
    const OptionsImage now = today();
    const std::string todayDate = text(now.year * 10000 + now.month * 100 + now.day);
    // Offsets count from the start of the file, version included. The image being damaged holds
    // other values than the defaults, so a default in the result shows that the field was refused.
    const BadField cases[] = {
        {"a colour above 255", 25, "00256", red1, "100"},
        {"a colour with a letter", 25, "12a45", red1, "100"},
        {"a colour of blanks", 25, "     ", red1, "100"},
        {"sound 2", 75, "00002", sound, "1"},
        {"sound in letters", 75, "abcde", sound, "1"},
        {"ask-name negative", 80, "-0001", askName, "1"},
        {"a control character for the hide key", 85, "\x01", hideKey, "h"},
        {"a hide key past the keys taken", 85, "\xff", hideKey, "h"},
        {"no sensitivity", 90, "000.0", sensitivity, std::to_string(7.0f)},
        {"a sensitivity past the slider", 90, "099.9", sensitivity, std::to_string(7.0f)},
        {"a sensitivity below it", 90, "001.9", sensitivity, std::to_string(7.0f)},
        {"a sensitivity of nan", 90, "  nan", sensitivity, std::to_string(7.0f)},
        {"a sensitivity in exponent form", 90, "1e+00", sensitivity, std::to_string(7.0f)},
        {"a name with a control character", 5, std::string("Ma\x07got", 6), name1, "Player 1            "},
        {"month 13", 108, "00013", date, todayDate},
        {"day 0", 113, "00000", date, todayDate},
        {"a year of letters", 118, "2o24x", date, todayDate},
        {"a switch of 7", 123, "00007", shotZone, "1"},
        {"a switch of letters", 133, "xxxxx", freeze, "0"},
        {"ball 9", 143, "00009", kind, "0"},
        {"a ball of blanks", 143, "     ", kind, "0"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = bytesOf(changedImage());
        // The replacement has the length of what it covers, so the fields behind it stay at their
        // offsets.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        writeBytes(fileName, bytes);
        // The previous case left its loaded values in the records; they are put back so that each
        // case starts from the defaults.
        options = {};
        setStartupDefaults();
        ball.kind = 0;

        loadOptions();

        EXPECT_EQ(c.value(), c.expected);
        // The image sets the key to q. It must be read in every case except the two at offset 85,
        // where the key itself is the damaged field.
        EXPECT_EQ(options.hideKey == 'q', c.at != 85) << "the other fields are read";
        saveOptions(false);
        // The save writes the default that replaced the bad field, so the damaged bytes must be
        // gone from that place.
        EXPECT_NE(readBytes(fileName).substr(c.at, c.bytes.size()), c.bytes);
    }
}

// The edges of each range are values like any other.
TEST_F(OptionsFile, TheEdgesOfEachRangeAreRead) {
    OptionsImage o = changedImage();
    // The lower ends for the first colour, the sensitivity and the hide key, with the upper ends
    // for the second colour and the ball. The damage cases lie just outside several of these: 256,
    // 1.9 and ball 9.
    o.red1 = 0, o.green1 = 255, o.sensitivity = "002.0", o.hideKey = ' ', o.ballKind = 8;
    o.month = 12, o.day = 31, o.year = 1970;
    writeBytes(fileName, bytesOf(o));
    loadOptions();
    expectOptionsOf(o, 2.0f);
    // Now the sensitivity and hide key are at their upper ends. The records still hold the first
    // set, so the second load must replace them.
    o.sensitivity = "008.0", o.hideKey = char(176), o.month = 1, o.day = 1, o.year = 9999;
    writeBytes(fileName, bytesOf(o));
    loadOptions();
    expectOptionsOf(o, 8.0f);
}
