// The fixed-width text fields of the two data files.
#include "records/number_fields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

char fieldDigits[fieldLength];

namespace {

char digitChar(long long value) {
    return static_cast<char>('0' + value % 10);
}

// The C conversions need a terminated string and a field has none.
void copyField(const char* field, char* text) {
    std::memcpy(text, field, fieldLength);
    text[fieldLength] = '\0';
}

}  // namespace

void formatFiveDigits(int value) {
    // A negative value would give minus signs instead of digits; wrap it into the field's range.
    long long v = (static_cast<long long>(value) % 100000 + 100000) % 100000;
    fieldDigits[0] = digitChar(v / 10000);
    fieldDigits[1] = digitChar(v / 1000);
    fieldDigits[2] = digitChar(v / 100);
    fieldDigits[3] = digitChar(v / 10);
    fieldDigits[4] = digitChar(v);
}

void formatHundredths(float value) {
    double v = value;
    fieldDigits[0] = ' ';
    fieldDigits[1] = digitChar(static_cast<long long>(std::trunc(v)));
    fieldDigits[2] = '.';
    fieldDigits[3] = digitChar(static_cast<long long>(std::trunc(v * 10.0)));
    fieldDigits[4] = digitChar(static_cast<long long>(std::trunc(v * 100.0 + 0.5)));
}

void formatTenths(float value) {
    double v = value;
    long long units = static_cast<long long>(std::trunc(v));
    fieldDigits[0] = digitChar(units / 100);
    fieldDigits[1] = digitChar(units / 10);
    fieldDigits[2] = digitChar(units);
    fieldDigits[3] = '.';
    fieldDigits[4] = digitChar(static_cast<long long>(std::trunc(v * 10.0)));
}

int parseNumberField(const char* field) {
    char text[fieldLength + 1];
    copyField(field, text);
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

float parseFloatField(const char* field) {
    char text[fieldLength + 1];
    copyField(field, text);
    return static_cast<float>(std::strtod(text, nullptr));
}
