// The fixed-width text fields of the two data files: five-digit numbers and two float forms.
#pragma once

#include <array>
#include <string>

inline constexpr int fieldLength = 5;

// A field's five characters, without a terminator.
using FieldText = std::array<char, fieldLength>;
inline std::string fieldString(const FieldText& field) { return std::string(field.begin(), field.end()); }

// The value modulo 100000 as five zero-padded digits.
FieldText formatFiveDigits(int value);
// " u.th" for a value in [0, 10): the last digit rounded, the others truncated. Other values wrap into the range,
// infinities and NaN give 0.
FieldText formatHundredths(float value);
// "hhu.t" for a value in [0, 1000), truncated; others wrap as above.
FieldText formatTenths(float value);

// Five bytes read the way the C library reads numbers: leading blanks skipped, stopping at the first non-digit;
// a float field that spells an infinity or NaN reads as 0.
int parseNumberField(const char* field);
float parseFloatField(const char* field);
