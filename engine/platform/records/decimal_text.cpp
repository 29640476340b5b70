#include "engine/platform/records/decimal_text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(double, dicetower_parse_decimal, (const char* text), {
    return Number(UTF8ToString(text));
});
// clang-format on
#else
#include <charconv>
#include <cstdlib>
#include <cstring>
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
    if (result.ec == std::errc() && result.ptr == end) return value;
    return std::strtod(text, nullptr);
#endif
}

}  // namespace engine
