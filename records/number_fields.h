// The fixed-width text fields of the two data files: five-digit numbers and two float forms.
#pragma once

inline constexpr int fieldLength = 5;

// The shared conversion buffer: the formatters write here and the writers copy from here.
extern char fieldDigits[fieldLength];

// The value modulo 100000 as five zero-padded digits.
void formatFiveDigits(int value);
// " u.th" for a value in [0, 10): the last digit rounded, the others truncated. Other values wrap into the range,
// infinities and NaN give 0.
void formatHundredths(float value);
// "hhu.t" for a value in [0, 1000), truncated; others wrap as above.
void formatTenths(float value);

// Five bytes read the way the C library reads numbers: leading blanks skipped, stopping at the first non-digit;
// a float field that spells an infinity or NaN reads as 0.
int parseNumberField(const char* field);
float parseFloatField(const char* field);
