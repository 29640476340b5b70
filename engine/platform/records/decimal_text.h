// The double a decimal text stands for, correctly rounded: what the JSON reader reads and what
// its writer checks a rounding against. Natively the library's from_chars; in the browser the page's own
// Number(), which rounds the same way, because musl's strtod brings its long-double arithmetic
// along (6 KB of the page as brotli).
#pragma once

namespace engine {

// `text` is a whole decimal number ("-12.5e3"), ending at its terminator.
double ParseDecimal(const char* text);

}  // namespace engine
