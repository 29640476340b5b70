// Included first in every file of the web build (cmake/web.cmake): the range algorithms the
// code uses that Emscripten's libc++ 13 lacks (fill, find_if, any_of, all_of, none_of,
// distance), with the standard's meaning for the cases used here: a whole range, no
// projections. An algorithm the code starts to use and this lacks fails the web build.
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

inline constexpr struct FindIfFn {
    template <class R, class Pred>
    constexpr auto operator()(R&& r, Pred pred) const {
        auto first = std::ranges::begin(r);
        auto last = std::ranges::end(r);
        for (; first != last; ++first)
            if (pred(*first)) break;
        return first;
    }
} find_if{};

inline constexpr struct AnyOfFn {
    template <class R, class Pred>
    constexpr bool operator()(R&& r, Pred pred) const {
        return find_if(r, pred) != std::ranges::end(r);
    }
} any_of{};

inline constexpr struct AllOfFn {
    template <class R, class Pred>
    constexpr bool operator()(R&& r, Pred pred) const {
        return !any_of(r, [&](auto&& x) { return !pred(x); });
    }
} all_of{};

inline constexpr struct NoneOfFn {
    template <class R, class Pred>
    constexpr bool operator()(R&& r, Pred pred) const {
        return !any_of(r, pred);
    }
} none_of{};

inline constexpr struct DistanceFn {
    template <class R>
    constexpr auto operator()(R&& r) const {
        return std::distance(std::ranges::begin(r), std::ranges::end(r));
    }
} distance{};

}  // namespace std::ranges
#endif
#endif
