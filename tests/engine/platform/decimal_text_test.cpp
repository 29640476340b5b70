// The number texts the writer and the messages give without printf: each as printf gave it.
#include "engine/platform/records/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

// Both formats used here take their precision through the star, so precision goes before value in
// the call. The 64 bytes hold the longest text asked for, 40 decimals in scientific form, with
// room to spare.
std::string Printf(const char* format, double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

TEST(DecimalTextTest, GeneralTextIsPrintfsShortFormAtEveryPrecision) {
    // 0.1f widens to the double nearest the float, so 17 digits show its tail. 999999.5 at
    // precision 6 rounds up to seven digits, which turns the text into 1e+06.
    const double values[] = {0.0, -0.0, 1.0, -2.5, 0.1f, 1e9, 123456.0, 1234567.0, 999999.5,
                             0.999999999, 0.0001, 0.00001234, 1e-300, 5e-324, 1e308, 100.0,
                             0.5, 65535.0, 1.0 / 3.0, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(), 12.345};
    for (double value : values)
        for (int precision : {1, 3, 6, 17})
            EXPECT_EQ(engine::GeneralText(value, precision), Printf("%.*g", value, precision))
                << value << " at " << precision;
    EXPECT_EQ(engine::GeneralText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(engine::GeneralText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(DecimalTextTest, ScientificTextHasPrintfsDigits) {
    for (double value : {1.0, 0.1, 123.456, 1e-5, 6.02214076e23})
        for (int decimals : {0, 2, 16, 40}) {
            char text[64];
            // The text goes into the caller's array and must end in a zero byte, since the
            // comparison below reads it as a C string.
            engine::ScientificText(value, decimals, text);
            EXPECT_EQ(text, Printf("%.*e", value, decimals)) << value << " at " << decimals;
        }
}

TEST(DecimalTextTest, PaddedDecimalFillsWithZerosAfterTheSign) {
    struct Case {
        long long value;
        int width;
        const char* text;
    };
    // The width is a minimum count of digits and the sign comes on top: -5 at 3 gives -005, while
    // 12345 at 2 is not cut. The smallest long long has no positive counterpart in its own type,
    // so plain negation would overflow.
    for (const Case& c : {Case{0, 1, "0"}, Case{7, 3, "007"}, Case{2027, 4, "2027"},
                          Case{12345, 2, "12345"}, Case{-5, 3, "-005"},
                          Case{std::numeric_limits<long long>::min(), 1, "-9223372036854775808"}})
        EXPECT_EQ(engine::PaddedDecimal(c.value, c.width), c.text) << c.value;
}

}  // namespace
