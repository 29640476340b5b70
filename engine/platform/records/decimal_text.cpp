/*
 * Converts decimal text to doubles and numbers to text, keeping no state. GeneralText builds on
 * ScientificText: it lets that do the rounding, takes the digits and the exponent apart and lays
 * them out again, with PaddedDecimal writing the exponent.
 */
#include "engine/platform/records/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(double, dicetower_parse_decimal, (const char* text), {
    return Number(UTF8ToString(text));
});
// toExponential takes up to 100 decimals; a negative count asks for the shortest.
EM_JS(void, dicetower_scientific, (double value, int decimals, char* out, int size), {
    stringToUTF8(decimals < 0 ? value.toExponential() : value.toExponential(decimals), out, size);
});
// clang-format on
#endif

namespace engine {

double ParseDecimal(const char* text) {
#ifdef __EMSCRIPTEN__
    return dicetower_parse_decimal(text);
#else
    // The library's from_chars is exact and several times faster than strtod; past the
    // doubles' range it leaves the value alone, so strtod gives the infinity or zero there.
    double value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    // Both tests matter: from_chars succeeds on a mere prefix and takes no leading plus, so a text
    // like "+5" goes on to strtod.
    if (result.ec == std::errc() && result.ptr == end) return value;
    return std::strtod(text, nullptr);
#endif
}

// to_chars writes no terminator, so the last of the 64 bytes is kept for it. The other 63 hold up
// to 56 decimals beside a three-digit exponent.
void ScientificText(double value, int decimals, char (&out)[64]) {
#ifdef __EMSCRIPTEN__
    dicetower_scientific(value, decimals, out, sizeof out);
#else
    *std::to_chars(out, out + sizeof out - 1, value, std::chars_format::scientific, decimals).ptr =
        '\0';
#endif
}

void ShortestScientificText(double value, char (&out)[64]) {
#ifdef __EMSCRIPTEN__
    dicetower_scientific(value, -1, out, sizeof out);
#else
    *std::to_chars(out, out + sizeof out - 1, value, std::chars_format::scientific).ptr = '\0';
#endif
}

std::string GeneralText(double value, int precision) {
    if (std::isnan(value)) return "nan";
    std::string text = std::signbit(value) ? "-" : "";
    value = std::fabs(value);
    if (std::isinf(value)) return text + "inf";
    if (precision < 1) precision = 1;
    char scientific[64];
    ScientificText(value, precision - 1, scientific);
    // Its digits without the point, and its power of ten.
    std::string digits;
    const char* c = scientific;
    for (; *c && *c != 'e'; ++c)
        if (*c != '.') digits += *c;
    // Read after rounding, so at precision 6 the value 999999.9 arrives as "1.00000e+06" and is
    // written "1e+06", not "1000000".
    const int exponent = *c == 'e' ? std::atoi(c + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (exponent < -4 || exponent >= precision) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        return text + PaddedDecimal(std::abs(exponent), 2);
    }
    // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
    if (exponent < 0) return text + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // Digits before the point: 12.5 has "125" and exponent 1, so two go in front. 1500 has "15"
    // and exponent 3, so two of the zeros dropped above are put back.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string PaddedDecimal(long long value, int width) {
    char text[24];
    const bool negative = value < 0;
    // Negated as unsigned, since the lowest long long has no positive counterpart and negating it
    // directly would overflow.
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    const size_t length = static_cast<size_t>(end - text);
    std::string out = negative ? "-" : "";
    // The sign does not count towards the width: -7 at width 3 gives "-007".
    if (static_cast<size_t>(width) > length) out.append(static_cast<size_t>(width) - length, '0');
    return out.append(text, length);
}

}  // namespace engine
