#include "engine/platform/files/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/records/json.h"
#include "engine/platform/system/log.h"

namespace engine {

namespace {

struct Store {
    std::filesystem::path file;  // where `values` came from; empty before the first load
    Json values = Json::object();
    // The file could not be read for a passing reason: it is not written over this run (its
    // values, the device id among them, are read again at the next start); `told` once.
    bool held = false;
    bool told = false;
};

// One store for the whole process, though the folder may differ between worlds; Loaded() sorts
// that out by comparing paths on each call.
Store& store() {
    static Store s;
    return s;
}

// The store of the current data folder, loaded when the folder has changed.
Store& Loaded() {
    Store& s = store();
    std::filesystem::path file = PersistentData::Folder() / Preferences::kFileName;
    if (s.file == file) return s;
    s = Store{file};
    FileText text = ReadRegularFileRetrying(file, PersistentData::kMaxFileBytes);
    if (text.status == FileText::Status::Missing) return s;
    if (text.too_large) {
        std::string error;
        if (auto aside = MoveAside(file, "too-large", &error))
            Log::Error("preferences file " + file.string() + " is damaged (" + text.error +
                       "); kept it as " + aside->string() + " and starting empty");
        else
            Log::Error("preferences file " + file.string() + " is damaged (" + text.error +
                       ") and cannot be moved aside (" + error + "); starting empty");
        return s;
    }
    if (text.status == FileText::Status::Unreadable && IsPassingError(text.error_number)) {
        s.held = true;
        Log::Error("cannot read preferences file " + file.string() + " (" + text.error +
                   "); left as it is, and this run's settings are not saved over it");
        return s;
    }
    if (text.status == FileText::Status::Unreadable) {
        Log::Error("cannot read preferences file " + file.string() + " (" + text.error +
                   "); starting empty");
        return s;
    }
    // Preferences hold flat values; a file nested deeper than a few levels is damage.
    JsonParseError error;
    std::optional<Json> json = Json::try_parse(text.text, &error, Preferences::kMaxNesting);
    if (json && json->is_object())
        s.values = std::move(*json);
    else if (!json && error.kind == JsonParseError::Kind::TooDeep)
        Log::Error("preferences file " + file.string() + " nests deeper than " +
                   std::to_string(Preferences::kMaxNesting) + " levels; starting empty");
    else
        Log::Error("preferences file " + file.string() + " is not a JSON object" +
                   (json ? "" : " (" + error.message() + ")") + "; starting empty");
    return s;
}

void Write(Store& s) {
    if (PersistentData::Unwritable()) return;  // the start said so, once
    if (s.held) {
        if (!std::exchange(s.told, true))
            Log::Error("preferences not saved: " + s.file.string() +
                       " could not be read at the start and is left as it was");
        return;
    }
    std::string error;
    if (!WriteFileAtomically(s.file, s.values.dump(2), &error))
        Log::Error("cannot save preferences: " + error);
}

template <class T>
void Set(const std::string& key, const T& value) {
    Store& s = Loaded();
    s.values[key] = value;
    Write(s);
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const auto& v = Loaded().values;
    const Json* it = v.find(key);
    return it && it->is_string() ? it->get_string() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const auto& v = Loaded().values;
    const Json* it = v.find(key);
    // Only whole numbers count here: a Float gives the fallback without a log, even 2.0, while
    // GetFloat accepts whole numbers too.
    if (!it || !it->is_number_integer()) return fallback;
    // A value past 64 bits saturates, so it is refused like any other past the int range.
    const int64_t value = it->get<int64_t>();
    // For example, 3000000000 fits in int64_t but not in a 32-bit int, so it is logged and the
    // fallback returned.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    Log::Error("preference " + key + " holds " + it->dump() +
               ", beyond the int range; using the default");
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    const auto& v = Loaded().values;
    const Json* it = v.find(key);
    if (!it || !it->is_number()) return fallback;
    // Past the float range the value would read as infinity.
    auto value = it->get<double>();
    // 1e39 fails this test, and so does NaN, since comparisons with NaN are false.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    Log::Error("preference " + key + " holds " + it->dump() +
               ", beyond the float range; using the default");
    return fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    // Deleting an absent key leaves the file untouched.
    if (s.values.erase(key) > 0) Write(s);
}

void Preferences::DeleteAll() {
    Store& s = Loaded();
    s.values = Json::object();
    Write(s);
}

}  // namespace engine
