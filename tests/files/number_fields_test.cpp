// The fixed-width fields of the data files: five digits, hundredths, tenths, and lenient parsing.
#include <gtest/gtest.h>

#include <string>

#include "files/number_fields.h"

namespace {

// Checks single fields in both directions: numbers become exactly five characters, and fields with
// padding or rubbish are read back. A value too wide loses its leading digits, 123456 to 23456,
// instead of pushing the next field along.
TEST(FiveDigits, ZeroPaddedAndModulo100000) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "00000"}, {41, "00041"}, {2027, "02027"}, {99999, "99999"}, {100000, "00000"}, {123456, "23456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldString(formatFiveDigits(c.value)), c.text) << c.value;
    }
}

TEST(FloatFields, HundredthsRoundTheLastDigitTenthsTruncate) {
    EXPECT_EQ(fieldString(formatHundredths(3.07f)), " 3.07");   // 3.0699999 in single precision
    EXPECT_EQ(fieldString(formatHundredths(2.11f)), " 2.11");
    const struct {
        float value;
        const char* text;
    } tenths[] = {{7.0f, "007.0"}, {8.0f, "008.0"}, {7.1f, "007.0"}, {2.5f, "002.5"}, {123.4f, "123.4"}};
    // 7.1f is really 7.0999999, so cutting after one decimal gives 7.0, while 123.4f lies just
    // above its decimal value and keeps the 4.
    for (const auto& c : tenths) {
        EXPECT_EQ(fieldString(formatTenths(c.value)), c.text) << c.value;
    }
}

TEST(FieldParsing, ReadsLikeTheCLibrary) {
    // Fields stand side by side in the files, so reading stops after five characters: 12345678
    // gives 12345.
    const struct {
        const char* field;
        int value;
    } cases[] = {
        {"00041", 41}, {"  12x", 12}, {"abcde", 0}, {"4a123", 4}, {"     ", 0}, {"12345678", 12345},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumberField(c.field), c.value) << c.field;
    EXPECT_EQ(parseFloatField(" 3.07"), 3.07f);
    EXPECT_EQ(parseFloatField("008.0"), 8.0f);
    EXPECT_EQ(parseFloatField("7.5zz"), 7.5f);
}

}  // namespace
