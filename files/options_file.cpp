// The options file: its 143-byte layout, how it is read at start-up and written at first start and at quit.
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
    at = putNumber(at, options.freezeBackground);
    putNumber(at, options.showMessage);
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

bool readNumber(FieldReader& reader, int& target) {
    const char* field = nextField(reader, fieldLength);
    if (field)
        target = parseNumberField(field);
    return field != nullptr;
}

// Raw bytes: a zero among them ends the name, the terminator after the 20th stays.
void readPlayer(FieldReader& reader, PlayerRecord& player) {
    if (const char* field = nextField(reader, nameLength))
        std::memcpy(player.name, field, nameLength);
    readNumber(reader, player.red);
    readNumber(reader, player.green);
    readNumber(reader, player.blue);
}

void readKeyAndSensitivity(FieldReader& reader) {
    if (const char* field = nextField(reader, fieldLength))
        options.hideKey = field[0];
    if (const char* field = nextField(reader, fieldLength))
        settings.mouseSensitivity.cur = parseFloatField(field);
}

// A switch that repeats the year is what the older reader found past the end of its file: off.
void readSwitch(FieldReader& reader, int& target, bool heldYear) {
    int value = 0;
    if (readNumber(reader, value))
        target = value == optionsFile.firstRunYear ? 0 : value;
    else if (heldYear)
        target = 0;
}

// A field is read only when the file holds all its bytes: what a short file lacks keeps its start-up value,
// except that a file ending after the year is the older 123-byte layout, whose missing switches come out off.
void readOptionFields(FieldReader& reader) {
    readPlayer(reader, players[0]);
    readPlayer(reader, players[1]);
    readNumber(reader, options.sound);
    readNumber(reader, options.askName);
    readKeyAndSensitivity(reader);
    nextField(reader, reservedLength);   // bytes that mean nothing
    readNumber(reader, optionsFile.firstRunMonth);
    readNumber(reader, optionsFile.firstRunDay);
    bool heldYear = readNumber(reader, optionsFile.firstRunYear);
    readSwitch(reader, options.showShotZone, heldYear);
    readSwitch(reader, options.backgroundPicture, heldYear);
    readSwitch(reader, options.freezeBackground, heldYear);
    readSwitch(reader, options.showMessage, heldYear);
}

bool isKnownVersion(float version) {
    return version == optionsFileVersion || version == previousOptionsFileVersion;
}

// Without a version field (a file too short for one has none either) the options start at offset 0,
// and the high scores kept beside such a file are not trusted.
bool decodeOptions(const char* image, std::size_t size) {
    FieldReader reader{image, size, 0};
    const char* version = nextField(reader, fieldLength);
    bool written = true;
    if (!version || !isKnownVersion(parseFloatField(version))) {
        written = resetHighScores();
        written = loadHighScores() && written;
        reader.position = 0;
    }
    readOptionFields(reader);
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
    if (!size) {
        saveOptions(true);
        size = readDataFile(platform::optionsFileName, image, sizeof image);
    }
    // A file too short to say when it was made counts as made today.
    stampFirstRunDate();
    return !size || decodeOptions(image, *size);
}

void saveOptions(bool firstRun) {
    if (firstRun)
        stampFirstRunDate();
    char image[optionsFileSize];
    encodeOptions(image);
    writeDataFile(platform::optionsFileName, image, sizeof image);
}
