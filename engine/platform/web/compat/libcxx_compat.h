// Included first in every file of the web build (cmake/web.cmake): the range algorithms the
// code uses that Emscripten's libc++ 13 lacks, with the standard's meaning for the cases used
// here (a sized or iterable range, no projections).
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <iterator>
#include <ranges>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

inline constexpr struct FillFn {
    template <class R, class T>
    constexpr auto operator()(R&& r, const T& value) const {
        auto first = std::ranges::begin(r);
        auto last = std::ranges::end(r);
        for (; first != last; ++first) *first = value;
        return first;
    }
} fill{};

inline constexpr struct DistanceFn {
    template <class R>
    constexpr auto operator()(R&& r) const {
        return std::distance(std::ranges::begin(r), std::ranges::end(r));
    }
} distance{};

}  // namespace std::ranges
#endif
#endif
