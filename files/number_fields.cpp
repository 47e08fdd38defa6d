// The fixed-width text fields of the two data files.
#include "files/number_fields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

char digitChar(long long value) {
    return static_cast<char>('0' + value % 10);
}

// The C conversions need a terminated string and a field has none.
void copyField(const char* field, char* text) {
    std::memcpy(text, field, fieldLength);
    text[fieldLength] = '\0';
}

// A damaged file can give any float back, infinities and NaN included; like the five-digit field, a value outside
// the field's range wraps into it, so that the field stays digits.
double wrapped(float value, double range) {
    if (!std::isfinite(value)) return 0.0;
    double v = std::fmod(double(value), range);
    return v < 0.0 ? v + range : v;
}

}  // namespace

FieldText formatFiveDigits(int value) {
    // A negative value would give minus signs instead of digits; wrap it into the field's range.
    long long v = (static_cast<long long>(value) % 100000 + 100000) % 100000;
    return {digitChar(v / 10000), digitChar(v / 1000), digitChar(v / 100), digitChar(v / 10), digitChar(v)};
}

FieldText formatHundredths(float value) {
    double v = wrapped(value, 10.0);
    return {' ', digitChar(static_cast<long long>(std::trunc(v))), '.',
            digitChar(static_cast<long long>(std::trunc(v * 10.0))),
            digitChar(static_cast<long long>(std::trunc(v * 100.0 + 0.5)))};
}

FieldText formatTenths(float value) {
    double v = wrapped(value, 1000.0);
    long long units = static_cast<long long>(std::trunc(v));
    return {digitChar(units / 100), digitChar(units / 10), digitChar(units), '.',
            digitChar(static_cast<long long>(std::trunc(v * 10.0)))};
}

int parseNumberField(const char* field) {
    char text[fieldLength + 1];
    copyField(field, text);
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// "nan" and "inf" read as numbers to the C library but are none the files hold; like a field without digits, 0.
float parseFloatField(const char* field) {
    char text[fieldLength + 1];
    copyField(field, text);
    float value = static_cast<float>(std::strtod(text, nullptr));
    return std::isfinite(value) ? value : 0.0f;
}
