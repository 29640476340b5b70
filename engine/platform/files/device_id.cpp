/*
 * Returns the stored id when it is well formed, and otherwise draws a new one and stores it before
 * returning.
 */
#include "engine/platform/files/device_id.h"

#include <random>

#include "engine/platform/files/preferences.h"

namespace engine {

namespace {

bool IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeviceId::Get() {
    std::string id = Preferences::GetString(kPreferenceKey);
    // An empty or damaged value fails this test and is replaced.
    if (IsWellFormed(id)) return id;
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    // One entropy draw per digit, its remainder by 16 picking the character.
    for (int i = 0; i < 32; ++i) id += kHex[entropy() % 16];
    Preferences::SetString(kPreferenceKey, id);
    return id;
}

}  // namespace engine
