// SdlHapticsBackend: plays the game's haptics as rumbles on the first SDL haptic device that
// can rumble (a phone's motor, a game pad). Without such a device it stays silent. It owns
// SDL's haptic subsystem and the device from construction to destruction.
#pragma once

#include "engine/platform/system/haptics.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticsBackend : public HapticsBackend {
  public:
    SdlHapticsBackend();
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    void LightTap() override;
    void Failure() override;

    // A device was found and its rumble is ready.
    bool HasDevice() const { return haptic_ != nullptr; }

  private:
    void Rumble(float strength, unsigned milliseconds);

    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace engine
