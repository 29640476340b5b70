// Preferences: the key-value preference store, a JSON object in "preferences.json" in the
// persistent data folder. Loaded on first use (again when the data folder changes); every
// change is written through at once, replacing the file atomically. A failed write is logged
// and the value stays in memory; an unreadable, non-object or absurdly nested file is logged and
// read as empty.
#pragma once

#include <string>

namespace engine {

class Preferences {
  public:
    static bool HasKey(const std::string& key);
    // The stored value, or `fallback` when the key is absent or holds another kind of value.
    // GetInt and GetFloat also give `fallback` (and log an error) for a number beyond the int
    // or the float range.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);

    static void DeleteKey(const std::string& key);
    // Erases every entry (the file then holds an empty object).
    static void DeleteAll();

    static constexpr const char* kFileName = "preferences.json";
    // A file whose values nest deeper than this is read as empty (and logged).
    static constexpr int kMaxNesting = 256;
};

}  // namespace engine
