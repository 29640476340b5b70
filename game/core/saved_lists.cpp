/*
 * Converts the growing lists and short names of the player's record between JSON and C++ values,
 * through codecs that share the same Read, Check and Write shape. The list readers fail on a value
 * that is no list or has too many entries, but mend or skip a single bad entry. Their Check is
 * stricter: it reports an entry that Read would have mended. Each list is built in a local and
 * moved to the output last.
 */
#include "game/core/saved_lists.h"

#include <algorithm>

#include "engine/platform/records/json.h"

namespace game {

void SavedCounts::Read(const engine::Json& v, Value& out, const engine::FieldPlace& at,
                       const std::string& key) const {
    if (!v.is_array()) at.Fail(key, "expected a list");
    if (v.size() > static_cast<size_t>(maxCount)) at.Fail(key, "too many entries");
    // Starting from zeros lets a skipped entry keep its place, since the index carries meaning:
    // [3, "x", 7] reads as 3, 0, 7 when max is at least 7.
    Value result(v.size(), 0);
    for (size_t i = 0; i < v.size(); ++i) {
        const engine::Json& e = v[i];
        if (!e.is_number_integer()) continue;
        // Compared with max at 64 bits before narrowing, so 4294967297 reads as 0 and does not
        // wrap to 1.
        const int64_t n = e.get<int64_t>();
        if (n >= 0 && n <= max) result[i] = static_cast<int>(n);
    }
    out = std::move(result);
}

void SavedCounts::Check(const Value& value, const engine::FieldPlace& at,
                        const std::string& key) const {
    if (value.size() > static_cast<size_t>(maxCount)) at.Fail(key, "too many entries");
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] < 0 || value[i] > max) at.Fail(engine::EntryKey(key, i), "out of range");
}

engine::Json SavedCounts::Write(const Value& value) const {
    engine::Json list = engine::Json::array();
    for (int n : value) list.push_back(n);
    return list;
}

void SavedNames::Read(const engine::Json& v, Value& out, const engine::FieldPlace& at,
                      const std::string& key) const {
    if (!v.is_array()) at.Fail(key, "expected a list");
    // This bounds the raw list, while maxCount bounds the names kept: a longer list still reads,
    // and gives its first maxCount good, distinct names.
    if (v.size() > static_cast<size_t>(engine::kMaxListEntries)) at.Fail(key, "too many entries");
    Value result;
    for (size_t i = 0; i < v.size() && result.size() < static_cast<size_t>(maxCount); ++i) {
        const engine::Json& e = v[i];
        if (!e.is_string()) continue;
        std::string name = e.get<std::string>();
        if (name.empty() || name.size() > maxLength) continue;
        // The first of two equal names wins, so the saved order stays. The linear search is
        // bounded by maxCount.
        if (std::find(result.begin(), result.end(), name) != result.end()) continue;
        result.push_back(std::move(name));
    }
    out = std::move(result);
}

void SavedNames::Check(const Value& value, const engine::FieldPlace& at,
                       const std::string& key) const {
    if (value.size() > static_cast<size_t>(maxCount)) at.Fail(key, "too many entries");
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i].empty() || value[i].size() > maxLength)
            at.Fail(engine::EntryKey(key, i), "not a short name");
}

engine::Json SavedNames::Write(const Value& value) const {
    engine::Json list = engine::Json::array();
    for (const std::string& name : value) list.push_back(name);
    return list;
}

void ShortName::Read(const engine::Json& v, std::string& out, const engine::FieldPlace& at,
                     const std::string& key) const {
    engine::Text{}.Read(v, out, at, key);
}

void ShortName::Check(const std::string& value, const engine::FieldPlace& at,
                      const std::string& key) const {
    if (value.size() > 64) at.Fail(key, "too long");
}

engine::Json ShortName::Write(const std::string& value) const {
    return engine::Text{}.Write(value);
}

}  // namespace game
