#include "engine/backends/sdl/sdl_haptics.h"

#include <SDL.h>

namespace engine {

namespace {
// Strength 0 to 1, length in milliseconds: a tap is barely felt, a refusal is unmistakable.
constexpr float kTapStrength = 0.25f;
constexpr unsigned kTapMs = 20;
constexpr float kFailureStrength = 0.75f;
constexpr unsigned kFailureMs = 150;
}  // namespace

SdlHapticsBackend::SdlHapticsBackend() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            haptic_ = device;
        else
            SDL_HapticClose(device);
    }
}

SdlHapticsBackend::~SdlHapticsBackend() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsBackend::LightTap() {
    Rumble(kTapStrength, kTapMs);
}

void SdlHapticsBackend::Failure() {
    Rumble(kFailureStrength, kFailureMs);
}

void SdlHapticsBackend::Rumble(float strength, unsigned milliseconds) {
    // A device that fails to play (unplugged pad) is not worth a log line per tap.
    if (haptic_) SDL_HapticRumblePlay(haptic_, strength, milliseconds);
}

}  // namespace engine
