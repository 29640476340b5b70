#include "engine/platform/haptics.h"

namespace engine {

namespace {

// Process-wide for now; it moves into the runtime's services with the rest of such state.
std::unique_ptr<HapticsBackend>& Installed() {
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<SilentHapticsBackend>();
    return backend;
}

}  // namespace

void Haptics::LightTap() {
    Installed()->LightTap();
}

void Haptics::Failure() {
    Installed()->Failure();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<SilentHapticsBackend>();
}

}  // namespace engine
