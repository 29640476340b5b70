#include "engine/platform/haptics.h"

#include "engine/platform/world.h"

namespace engine {

namespace {

// A device setting: a new world plays on the backend of the world around it.
struct InstalledHaptics {
    static constexpr bool kInherited = true;
    std::shared_ptr<HapticsBackend> backend = std::make_shared<SilentHapticsBackend>();
};

HapticsBackend& CurrentHaptics() {
    return *World::Current().Get<InstalledHaptics>().backend;
}

}  // namespace

void Haptics::LightTap() {
    CurrentHaptics().LightTap();
}

void Haptics::Failure() {
    CurrentHaptics().Failure();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    World::Current().Get<InstalledHaptics>().backend =
        backend ? std::shared_ptr<HapticsBackend>(std::move(backend))
                : std::make_shared<SilentHapticsBackend>();
}

}  // namespace engine
