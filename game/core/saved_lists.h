// Codecs for the lists of the player's record that grow with play (a value per level, the
// themes bought): read entry by entry, so one damaged entry costs that entry, never the list.
// Each entry is bounded and so is the length; see record_fields.h for what a codec is.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/records/record_fields.h"

namespace game {

// Whole numbers from 0 to `max`, one per index; a damaged entry reads as 0.
struct SavedCounts {
    using Value = std::vector<int>;
    int max = 0;
    int maxCount = engine::kMaxListEntries;
    void Read(const engine::Json& v, Value& out, const engine::FieldPlace& at,
              const std::string& key) const;
    void Check(const Value& value, const engine::FieldPlace& at, const std::string& key) const;
    engine::Json Write(const Value& value) const;
};

// Distinct short names; a damaged, over-long or repeated entry is dropped.
struct SavedNames {
    using Value = std::vector<std::string>;
    int maxCount = 64;
    size_t maxLength = 64;
    void Read(const engine::Json& v, Value& out, const engine::FieldPlace& at,
              const std::string& key) const;
    void Check(const Value& value, const engine::FieldPlace& at, const std::string& key) const;
    engine::Json Write(const Value& value) const;
};

// A name of at most 64 bytes ("" allowed).
struct ShortName {
    using Value = std::string;
    void Read(const engine::Json& v, std::string& out, const engine::FieldPlace& at,
              const std::string& key) const;
    void Check(const std::string& value, const engine::FieldPlace& at,
               const std::string& key) const;
    engine::Json Write(const std::string& value) const;
};

}  // namespace game
