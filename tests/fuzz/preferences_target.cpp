// The preference store from raw bytes as its file: any file loads (as empty when it is not a
// JSON object or nests too deep), every getter answers every stored key with the value or the
// caller's default, and writing one entry through keeps every other entry of the file as it was.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/device_id.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/files/preferences.h"
#include "engine/platform/records/json.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

namespace {

using engine::Preferences;

constexpr int kIntDefault = -12345;
constexpr float kFloatDefault = -0.25f;
constexpr const char* kStringDefault = "<default>";
constexpr const char* kWritten = "fuzzWritten";

void CheckGetters(const std::string& key, const engine::Json& value) {
    Require(Preferences::HasKey(key), "a stored key is there");
    const std::string text = Preferences::GetString(key, kStringDefault);
    Require(value.is_string() ? text == value.get<std::string>() : text == kStringDefault,
            "GetString gives a stored text, else the default");

    const int whole = Preferences::GetInt(key, kIntDefault);
    if (value.is_number_integer()) {
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= std::numeric_limits<int>::max()
                              : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<int64_t>() <= std::numeric_limits<int>::max();
        Require(whole == (fits ? static_cast<int>(value.get<int64_t>()) : kIntDefault),
                "GetInt gives a stored whole number in the int range, else the default");
    } else {
        Require(whole == kIntDefault, "GetInt gives the default for anything but a whole number");
    }

    const float number = Preferences::GetFloat(key, kFloatDefault);
    if (!value.is_number())
        Require(number == kFloatDefault, "GetFloat of a non-number");
    else
        Require(std::isfinite(number), "GetFloat gives a finite number");
}

// How many containers hold one another at the deepest (0 for a plain value).
int Nesting(const engine::Json& value) {
    int deepest = 0;
    for (const engine::Json& entry : value) deepest = std::max(deepest, Nesting(entry));
    for (const auto& [key, member] : value.items()) deepest = std::max(deepest, Nesting(member));
    return value.is_array() || value.is_object() ? deepest + 1 : 0;
}

}  // namespace

void PreferencesTarget(std::string_view bytes) {
    // Two folders in turn: the store loads afresh whenever the data folder changes.
    static unsigned turn = 0;
    const std::filesystem::path home = engine::PersistentData::Folder();
    const std::filesystem::path folder = home / (turn++ % 2 ? "b" : "a");
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / Preferences::kFileName;
    WritePlain(file, bytes);
    engine::PersistentData::SetFolder(folder);

    std::optional<engine::Json> parsed = engine::Json::try_parse(bytes);
    engine::Json stored =
        parsed && parsed->is_object() && Nesting(*parsed) <= Preferences::kMaxNesting
            ? std::move(*parsed)
            : engine::Json::object();
    size_t checked = 0;
    for (const auto& [key, value] : stored.items()) {
        if (++checked > 64) break;  // enough to reach every kind of value
        CheckGetters(key, value);
    }

    Preferences::SetInt(kWritten, 7);
    const std::string id = engine::DeviceId::Get();
    Require(id.size() == 32, "a device id has 32 digits");
    Require(engine::DeviceId::Get() == id, "the device id is kept");

    std::optional<std::string> after = engine::ReadWholeFile(file);
    Require(after.has_value(), "the file is there after a write");
    const std::optional<engine::Json> written = engine::Json::try_parse(*after);
    Require(written && written->is_object(), "a written store is a JSON object");
    Require((*written)[kWritten] == 7, "a written entry is in the file");
    Require((*written)[engine::DeviceId::kPreferenceKey] == id, "the device id is in the file");
    stored[kWritten] = 7;
    stored[engine::DeviceId::kPreferenceKey] = id;
    Require(*written == stored, "a write keeps every other entry as it was");

    engine::PersistentData::SetFolder(home);
    std::filesystem::remove_all(folder);
}

}  // namespace fuzz
