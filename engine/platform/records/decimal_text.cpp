/*
 * Converts a zero-terminated decimal text to a double, through JavaScript's Number() under
 * Emscripten and the C library's strtod elsewhere.
 */
#include "engine/platform/records/decimal_text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(double, dicetower_parse_decimal, (const char* text), {
    return Number(UTF8ToString(text));
});
// clang-format on
#else
#include <cstdlib>
#endif

namespace engine {

double ParseDecimal(const char* text) {
#ifdef __EMSCRIPTEN__
    return dicetower_parse_decimal(text);
#else
    return std::strtod(text, nullptr);
#endif
}

}  // namespace engine
