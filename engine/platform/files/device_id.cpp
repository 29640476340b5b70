/*
 * Returns the stored identifier if it has the right shape, and otherwise makes a new one and
 * stores it, so a damaged value is replaced on the next call.
 */
#include "engine/platform/files/device_id.h"

#include "engine/platform/files/preferences.h"
#include "engine/platform/system/random.h"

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
    if (IsWellFormed(id)) return id;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    // Each half turns one 64-bit draw into 16 digits, lowest four bits first: a draw ending in
    // 0x3a starts with "a3".
    for (int half = 0; half < 2; ++half)
        for (uint64_t bits = Random::EntropySeed(), i = 0; i < 16; ++i, bits >>= 4)
            id += kHex[bits & 15];
    Preferences::SetString(kPreferenceKey, id);
    return id;
}

}  // namespace engine
