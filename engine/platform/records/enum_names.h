// EnumNames: the name table of an enumeration, so assets and tools can read and write its
// values by name ("FullFloor", "OutBack"). Plain data; no JSON here, so headers that only name
// enumerations stay light.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Name table of an enumeration, for reading and writing it by name.
template <class E>
struct EnumNames {
    std::vector<std::pair<E, const char*>> entries;
    std::optional<E> Find(const std::string& name) const {
        for (const auto& [value, n] : entries)
            if (name == n) return value;
        return std::nullopt;
    }
    const char* Name(E value) const {
        for (const auto& [v, n] : entries)
            if (v == value) return n;
        return "?";
    }
};

}  // namespace engine
