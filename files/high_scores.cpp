// The three top-ten lists, their defaults, their ordering and their 1200-byte file.
#include "files/high_scores.h"

#include <algorithm>
#include <cstring>

#include "files/data_file.h"
#include "files/number_fields.h"
#include "platform/files.h"
#include "state/random.h"

namespace {

constexpr int listCount = 3;
constexpr int nameLength = 20;
constexpr int numbersLength = 4 * fieldLength;
constexpr int namesSize = listCount * highScoreCount * nameLength;

using HighScoreLists = PlayerRecord[listCount][highScoreCount];

// File order: clock, game to 21, consecutive.
PlayerRecord* const lists[listCount] = {clockHighScores, gameTo21HighScores, consecutiveHighScores};
constexpr int clockList = 0;
constexpr int gameTo21List = 1;
constexpr int consecutiveList = 2;

struct DefaultEntry {
    const char* name;
    int score;
    int red, green, blue;
};

constexpr DefaultEntry defaultEntries[listCount][5] = {
    {{"Swish Master", 41, 255, 55, 55},
     {"Buzzer Beater", 31, 255, 55, 255},
     {"Clockwork Cleo", 23, 155, 155, 55},
     {"Late Bloomer", 14, 255, 55, 55},
     {"Two Minute Tom", 11, 155, 155, 155}},
    {{"Speedy Sam", 56, 55, 255, 55},
     {"Quick Release", 66, 255, 255, 55},
     {"Fast Break Fay", 83, 255, 255, 255},
     {"Steady Eddie", 98, 55, 255, 55},
     {"Slow Burner", 115, 155, 255, 55}},
    {{"Mr. Automatic", 9, 55, 55, 255},
     {"Hot Hand Hal", 8, 55, 255, 255},
     {"Streaky Sue", 8, 55, 255, 255},
     {"Nothing But Net", 8, 55, 55, 255},
     {"Brick Layer", 3, 255, 55, 155}}};

// 600 seconds is ten minutes, shown as 10:00.
constexpr int fillerScores[listCount] = {5, 600, 2};

// Reset calls that are reading their file back; the second one to fail there ends the retries.
int resetsReadingBack = 0;

void setName(PlayerRecord& entry, const char* text) {
    std::memset(entry.name, 0, sizeof entry.name);
    std::size_t length = 0;
    while (length < nameLength && text[length] != '\0') ++length;
    std::memcpy(entry.name, text, length);
}

// The top entries look like typed names, which are always padded to full length.
void padName(PlayerRecord& entry) {
    for (std::size_t i = std::strlen(entry.name); i < nameLength; ++i)
        entry.name[i] = ' ';
}

void installDefaultHighScores() {
    for (int list = 0; list < listCount; ++list) {
        for (int index = 0; index < 5; ++index) {
            const DefaultEntry& from = defaultEntries[list][index];
            PlayerRecord& entry = lists[list][index];
            setName(entry, from.name);
            entry.score = from.score;
            entry.red = from.red;
            entry.green = from.green;
            entry.blue = from.blue;
        }
        padName(lists[list][0]);
    }
    // The generator's draws go by entry first, then by list, then red, green, blue.
    for (int index = 5; index < highScoreCount; ++index) {
        for (int list = 0; list < listCount; ++list) {
            PlayerRecord& entry = lists[list][index];
            setName(entry, "Anonymous");
            entry.score = fillerScores[list];
            entry.red = nextDraw() % 255;
            entry.green = nextDraw() % 255;
            entry.blue = nextDraw() % 255;
        }
    }
}

int nameOffset(int list, int index) {
    return (list * highScoreCount + index) * nameLength;
}

int numbersOffset(int list, int index) {
    return namesSize + (list * highScoreCount + index) * numbersLength;
}

void putNumber(char* at, int value) {
    const FieldText digits = formatFiveDigits(value);
    std::memcpy(at, digits.data(), fieldLength);
}

void encodeHighScores(char* image) {
    for (int list = 0; list < listCount; ++list) {
        for (int index = 0; index < highScoreCount; ++index) {
            const PlayerRecord& entry = lists[list][index];
            char* numbers = image + numbersOffset(list, index);
            std::memcpy(image + nameOffset(list, index), entry.name, nameLength);
            // Only the product's last five digits are kept; reducing first keeps it in range.
            putNumber(numbers, entry.score % 100000 * highScoreFactor);
            putNumber(numbers + fieldLength, entry.red);
            putNumber(numbers + 2 * fieldLength, entry.green);
            putNumber(numbers + 3 * fieldLength, entry.blue);
        }
    }
}

void decodeName(const char* field, PlayerRecord& entry) {
    char text[nameLength + 1] = {};
    std::memcpy(text, field, nameLength);
    setName(entry, text);
}

// False when a stored score is not a multiple of the factor: the file has been damaged.
bool decodeHighScores(const char* image, HighScoreLists& read) {
    for (int list = 0; list < listCount; ++list) {
        for (int index = 0; index < highScoreCount; ++index) {
            PlayerRecord& entry = read[list][index];
            const char* numbers = image + numbersOffset(list, index);
            decodeName(image + nameOffset(list, index), entry);
            int stored = parseNumberField(numbers);
            if (stored % highScoreFactor != 0)
                return false;
            entry.score = stored / highScoreFactor;
            entry.red = parseNumberField(numbers + fieldLength);
            entry.green = parseNumberField(numbers + 2 * fieldLength);
            entry.blue = parseNumberField(numbers + 3 * fieldLength);
        }
    }
    return true;
}

// A file that is missing, shorter than the layout or damaged leaves the lists untouched.
bool readHighScoreFile() {
    char image[highScoreFileSize];
    std::optional<std::size_t> size = readDataFile(platform::highScoreFileName, image, sizeof image);
    if (!size || *size < sizeof image)
        return false;
    HighScoreLists read;
    if (!decodeHighScores(image, read))
        return false;
    for (int list = 0; list < listCount; ++list)
        std::copy(read[list], read[list] + highScoreCount, lists[list]);
    return true;
}

bool writeHighScoreFile() {
    char image[highScoreFileSize];
    encodeHighScores(image);
    return writeDataFile(platform::highScoreFileName, image, sizeof image);
}

int listIndexOf(int gameType) {
    switch (static_cast<GameType>(gameType)) {
    case GameType::TwoMinClock: return clockList;
    case GameType::GameTo21: return gameTo21List;
    case GameType::ConsecutiveShots: return consecutiveList;
    default: return -1;
    }
}

bool beats(int score, int other, bool lowerIsBetter) {
    return lowerIsBetter ? score < other : score > other;
}

}  // namespace

bool loadHighScores() {
    if (readHighScoreFile())
        return true;
    // The lists of a file that cannot be read are the defaults for this run, and the file stays as it is.
    if (dataFileKept(platform::highScoreFileName)) {
        installDefaultHighScores();
        return true;
    }
    // A folder that takes the file but never gives it back would otherwise reset for ever.
    if (resetsReadingBack > 1)
        return true;
    return resetHighScores();
}

// A save that fails keeps the lists in memory and the old file as it was; the next save tries again.
// Resetting here would overwrite every earned place with the defaults once the folder takes files again.
bool saveHighScores() { return writeHighScoreFile(); }

bool resetHighScores() {
    installDefaultHighScores();
    if (!writeHighScoreFile())
        return false;
    ++resetsReadingBack;
    const bool readBack = loadHighScores();
    --resetsReadingBack;
    return readBack;
}

bool insertHighScore(int gameType, const PlayerRecord& player) {
    int list = listIndexOf(gameType);
    if (list < 0)
        return true;
    PlayerRecord* entries = lists[list];
    bool lowerIsBetter = list == gameTo21List;
    if (!beats(player.score, entries[highScoreCount - 1].score, lowerIsBetter))
        return true;
    game.highScoreMade = 1;
    int place = 0;
    while (!beats(player.score, entries[place].score, lowerIsBetter))
        ++place;
    for (int index = highScoreCount - 1; index > place; --index)
        entries[index] = entries[index - 1];
    entries[place] = player;
    entries[place].name[nameLength] = '\0';
    return saveHighScores();
}
