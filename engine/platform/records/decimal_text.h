// Decimal texts of numbers, both ways: the double a text stands for, correctly rounded (what the
// JSON reader reads and what its writer checks a rounding against), and the texts the writer
// and the messages give. Natively the library's from_chars and to_chars; in the browser the
// page's own Number() and toExponential(), which round the same way, because musl's strtod
// brings its long-double arithmetic along (6 KB of the page as brotli) and its printf family
// 2 KB more.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// `text` is a whole decimal number ("-12.5e3"), ending at its terminator.
double ParseDecimal(const char* text);

// `value` (finite, not negative) as "d.ddde±X" with `decimals` digits after the point (none and
// no point when 0), correctly rounded; a value exactly halfway may round either way. The
// exponent has one digit or more natively two; DigitsOf-style readers take either.
void ScientificText(double value, int decimals, char (&out)[64]);

// `value` (finite, positive) in the same form with the fewest digits that read back as it.
void ShortestScientificText(double value, char (&out)[64]);

// What printf's "%g" writes: `precision` significant digits, trailing zeros dropped, plain
// between 1e-4 and 10^precision and with an exponent ("1e+09") outside.
std::string GeneralText(double value, int precision = 6);

// `value` with at least `width` digits, zeros in front ("007"), the sign before them.
std::string PaddedDecimal(long long value, int width);

}  // namespace engine
