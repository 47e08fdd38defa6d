// The options file: its 143-byte layout and the chosen ball after it, how it is read at start-up, every field
// checked, and written at first start and at quit.
#include "files/options_file.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "files/data_file.h"
#include "files/high_scores.h"
#include "files/number_fields.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "state/state.h"

namespace {

constexpr int nameLength = 20;
constexpr int reservedLength = 13;
constexpr int colourMax = 255;
constexpr float lowestSensitivity = 2.0f, highestSensitivity = 8.0f;
constexpr int earliestYear = 1970, latestYear = 9999;

char* putBytes(char* at, const char* bytes, int length) {
    std::memcpy(at, bytes, length);
    return at + length;
}

char* putZeros(char* at, int length) {
    std::memset(at, 0, length);
    return at + length;
}

char* putField(char* at, const FieldText& field) { return putBytes(at, field.data(), fieldLength); }

char* putNumber(char* at, int value) {
    return putField(at, formatFiveDigits(value));
}

char* putPlayer(char* at, const PlayerRecord& player) {
    at = putBytes(at, player.name, nameLength);
    at = putNumber(at, player.red);
    at = putNumber(at, player.green);
    return putNumber(at, player.blue);
}

void encodeOptions(char* image) {
    char* at = putField(image, formatHundredths(optionsFileVersion));
    at = putPlayer(at, players[0]);
    at = putPlayer(at, players[1]);
    at = putNumber(at, options.sound);
    at = putNumber(at, options.askName);
    at = putBytes(at, &options.hideKey, 1);
    at = putZeros(at, fieldLength - 1);
    at = putField(at, formatTenths(settings.mouseSensitivity.cur));
    at = putZeros(at, reservedLength);
    at = putNumber(at, optionsFile.firstRunMonth);
    at = putNumber(at, optionsFile.firstRunDay);
    at = putNumber(at, optionsFile.firstRunYear);
    at = putNumber(at, options.showShotZone);
    at = putNumber(at, options.backgroundPicture);
    at = putNumber(at, options.freezeBackground || optionsFile.freezeHeldBack ? 1 : 0);
    at = putNumber(at, options.showMessage);
    putNumber(at, ball.kind);
}

struct FieldReader {
    const char* data;
    std::size_t size;
    std::size_t position;
};

// Null when the file ends before the field does; the position moves on either way.
const char* nextField(FieldReader& reader, std::size_t length) {
    std::size_t start = reader.position;
    reader.position += length;
    return reader.position <= reader.size ? reader.data + start : nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What the writers put there, or a shorter number after blanks: digits only, with at most one point where one
// is allowed.
bool isNumberText(const char* field, bool point) {
    int at = 0;
    while (at < fieldLength && field[at] == ' ') ++at;
    bool digits = false, pointSeen = false;
    for (; at < fieldLength; ++at) {
        if (isDigit(field[at])) digits = true;
        else if (point && field[at] == '.' && !pointSeen) pointSeen = true;
        else return false;
    }
    return digits;
}

// Empty when the field is missing, is not a number, or lies outside low..high.
std::optional<int> numberIn(const char* field, int low, int high) {
    if (!field || !isNumberText(field, false)) return std::nullopt;
    const int value = parseNumberField(field);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A field that is missing, not a number or out of range leaves the default in place.
void readNumber(FieldReader& reader, int& target, int low, int high) {
    if (std::optional<int> value = numberIn(nextField(reader, fieldLength), low, high)) target = *value;
}

// Typed names hold no control characters; a name that does is damage, and the default name stays.
bool isName(const char* field) {
    for (int i = 0; i < nameLength && field[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < ' ' || c == 127) return false;
    }
    return true;
}

// Raw bytes: a zero among them ends the name, the terminator after the 20th stays.
void readPlayer(FieldReader& reader, PlayerRecord& player) {
    if (const char* field = nextField(reader, nameLength); field && isName(field))
        std::memcpy(player.name, field, nameLength);
    readNumber(reader, player.red, 0, colourMax);
    readNumber(reader, player.green, 0, colourMax);
    readNumber(reader, player.blue, 0, colourMax);
}

// The keys the options screen takes, and the range of its sensitivity slider.
void readKeyAndSensitivity(FieldReader& reader) {
    if (const char* field = nextField(reader, fieldLength)) {
        const unsigned char key = static_cast<unsigned char>(field[0]);
        if (key >= firstHideKey && key <= lastHideKey) options.hideKey = char(key);
    }
    if (const char* field = nextField(reader, fieldLength); field && isNumberText(field, true)) {
        const float sensitivity = parseFloatField(field);
        if (sensitivity >= lowestSensitivity && sensitivity <= highestSensitivity)
            settings.mouseSensitivity.cur = sensitivity;
    }
}

// The date is one value: taken only when all of it is there and is a date; otherwise the file counts as made today.
// The year as the file holds it is returned for the switches.
std::optional<int> readFirstRunDate(FieldReader& reader) {
    const char* monthField = nextField(reader, fieldLength);
    const char* dayField = nextField(reader, fieldLength);
    const char* yearField = nextField(reader, fieldLength);
    const std::optional<int> month = numberIn(monthField, 1, 12), day = numberIn(dayField, 1, 31);
    const std::optional<int> year = numberIn(yearField, earliestYear, latestYear);
    if (month && day && year) optionsFile = {*month, *day, *year};
    if (!yearField) return std::nullopt;
    return isNumberText(yearField, false) ? std::optional<int>(parseNumberField(yearField)) : std::optional<int>(-1);
}

// A switch that repeats the year is what the older reader found past the end of its file: off. Any other value
// than 0 or 1 keeps the default.
void readSwitch(FieldReader& reader, int& target, std::optional<int> year) {
    const char* field = nextField(reader, fieldLength);
    if (!field) {
        if (year) target = 0;
        return;
    }
    if (year && numberIn(field, 0, 99999) == *year) target = 0;
    else if (std::optional<int> value = numberIn(field, 0, 1)) target = *value;
}

// A field is read only when the file holds all its bytes: what a short file lacks keeps its start-up value,
// except that a file ending after the year is the older 123-byte layout, whose missing switches come out off.
void readOptionFields(FieldReader& reader) {
    readPlayer(reader, players[0]);
    readPlayer(reader, players[1]);
    readNumber(reader, options.sound, 0, 1);
    readNumber(reader, options.askName, 0, 1);
    readKeyAndSensitivity(reader);
    nextField(reader, reservedLength);   // bytes that mean nothing
    const std::optional<int> year = readFirstRunDate(reader);
    readSwitch(reader, options.showShotZone, year);
    readSwitch(reader, options.backgroundPicture, year);
    readSwitch(reader, options.freezeBackground, year);
    readSwitch(reader, options.showMessage, year);
}

bool isKnownVersion(float version) {
    return version == optionsFileVersion || version == previousOptionsFileVersion;
}

// Without a version field (a file too short for one has none either) the options start at offset 0,
// and the high scores kept beside such a file are not trusted. Only a file with a version carries the chosen ball.
bool decodeOptions(const char* image, std::size_t size) {
    FieldReader reader{image, size, 0};
    const char* version = nextField(reader, fieldLength);
    bool written = true;
    const bool versioned = version && isKnownVersion(parseFloatField(version));
    if (!versioned) {
        written = resetHighScores();
        written = loadHighScores() && written;
        reader.position = 0;
    }
    readOptionFields(reader);
    if (versioned) readNumber(reader, ball.kind, 0, ballKindCount - 1);
    return written;
}

void stampFirstRunDate() {
    platform::LocalDate today = platform::localDate();
    optionsFile.firstRunMonth = today.month;
    optionsFile.firstRunDay = today.day;
    optionsFile.firstRunYear = today.year;
}

}  // namespace

bool loadOptions() {
    char image[optionsFileSize];
    std::optional<std::size_t> size = readDataFile(platform::optionsFileName, image, sizeof image);
    // A file that is there but cannot be read is no first start: the defaults are played, the file kept.
    if (!size && !dataFileKept(platform::optionsFileName)) {
        saveOptions(true);
        size = readDataFile(platform::optionsFileName, image, sizeof image);
    }
    // A file too short to say when it was made counts as made today.
    stampFirstRunDate();
    return !size || decodeOptions(image, *size);
}

bool saveOptions(bool firstRun) {
    if (firstRun)
        stampFirstRunDate();
    char image[optionsFileSize];
    encodeOptions(image);
    return writeDataFile(platform::optionsFileName, image, sizeof image);
}
