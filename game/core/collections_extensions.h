// CollectionsExtensions: static helpers that shuffle a list in place and pick random elements,
// drawing every number from the engine's shared generator (engine::Random::Range, upper bound
// excluded). No state. Indexing outside a collection throws std::out_of_range.
#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/platform/system/random.h"

namespace game {

class CollectionsExtensions {
  public:
    // Fisher-Yates from the end: a list of c elements costs exactly c - 1 draws, for positions
    // c - 1 down to 1. Works on vectors, std::arrays, C arrays and spans; returns the list (a
    // reference to it, or the span itself).
    template <std::ranges::random_access_range List>
    static List Shuffle(List&& list) {
        auto first = std::ranges::begin(list);
        for (int n = Size(list); n > 1; --n) {
            int k = Draw(n);
            if (k != n - 1) std::ranges::iter_swap(first + k, first + (n - 1));
        }
        return std::forward<List>(list);
    }

    // The element at draw(length).
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomElement(Array&& array) {
        return At(array, Draw(Size(array)));
    }

    // The element reached after draw(count) steps of the collection's enumeration order.
    template <std::ranges::forward_range Collection>
    requires(!std::ranges::random_access_range<Collection> &&
             std::ranges::sized_range<Collection>) static decltype(auto)
        RandomElement(Collection&& collection) {
        int count = Size(collection);
        if (count == 0) throw std::out_of_range("RandomElement of an empty collection");
        return *std::ranges::next(std::ranges::begin(collection), Draw(count));
    }

    // The element at draw(maxElement): one of the first maxElement elements.
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomElementLimited(Array&& array, int maxElement) {
        return At(array, Draw(maxElement));
    }

    // An element at an index other than excludedIndex, which then names the index picked. With
    // one element that element comes back and excludedIndex is left alone. An empty array
    // throws (there is nothing to pick; drawing would never end).
    template <std::ranges::random_access_range Array>
    static decltype(auto) RandomOtherElement(Array&& array, int& excludedIndex) {
        const int length = Size(array);
        if (length == 0) throw std::out_of_range("RandomOtherElement of an empty array");
        if (length == 1) return At(array, 0);
        int k = Draw(length);
        while (k == excludedIndex) k = Draw(length);
        excludedIndex = k;
        return At(array, k);
    }

    // Every element set to value, from the first to the last.
    template <std::ranges::forward_range Array, class T>
    static void FillWith(Array&& array, const T& value) {
        std::ranges::fill(array, value);
    }

  private:
    // draw(n): 0 <= k < n.
    static int Draw(int n) { return engine::Random::Range(0, n); }

    template <class Range>
    static int Size(Range&& range) {
        return static_cast<int>(std::ranges::distance(range));
    }

    template <class Array>
    static decltype(auto) At(Array&& array, int index) {
        if (index < 0 || index >= Size(array))
            throw std::out_of_range("index " + std::to_string(index) + " outside an array of " +
                                    std::to_string(Size(array)));
        return std::ranges::begin(array)[index];
    }
};

}  // namespace game
