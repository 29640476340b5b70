/*
 * Passes each vibration call to the backend held in the current world's slot, or to a silent one
 * while haptics are switched off.
 */
#include "engine/platform/system/haptics.h"

#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A device setting: a new world plays on the backend of the world around it.
struct InstalledHaptics {
    static constexpr bool kInherited = true;
    // Shared, so that an inheriting world's copy of this slot plays on the same backend object. It
    // is never null, which lets CurrentHaptics dereference it unchecked.
    std::shared_ptr<HapticsBackend> backend = std::make_shared<SilentHapticsBackend>();
    bool enabled = true;
};

HapticsBackend& CurrentHaptics() {
    InstalledHaptics& h = World::Current().Get<InstalledHaptics>();
    static SilentHapticsBackend silent;
    // Switching off leaves the installed backend in place, so switching on again needs no new
    // SetBackend.
    return h.enabled ? *h.backend : silent;
}

}  // namespace

void Haptics::LightTap() {
    CurrentHaptics().LightTap();
}

void Haptics::Failure() {
    CurrentHaptics().Failure();
}

void Haptics::SetEnabled(bool enabled) {
    World::Current().Get<InstalledHaptics>().enabled = enabled;
}

bool Haptics::Enabled() {
    return World::Current().Get<InstalledHaptics>().enabled;
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    World::Current().Get<InstalledHaptics>().backend =
        backend ? std::shared_ptr<HapticsBackend>(std::move(backend))
                : std::make_shared<SilentHapticsBackend>();
}

}  // namespace engine
