// Haptics: the short vibrations the game plays (a light tap, a failure pattern) behind a small
// backend interface, and the backend the current world plays on. Unless one is installed the
// backend is silent; SdlHapticsBackend plays on a real device, tests install a counting one.
// Main thread only.
#pragma once

#include <memory>

namespace engine {

class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    // A single short, soft pulse: a move accepted.
    virtual void LightTap() = 0;
    // A stronger, longer buzz: a tap refused.
    virtual void Failure() = 0;
};

// The backend that plays nothing (devices without a vibration motor, headless runs).
class SilentHapticsBackend : public HapticsBackend {
  public:
    void LightTap() override {}
    void Failure() override {}
};

class Haptics {
  public:
    static void LightTap();
    static void Failure();
    // Off: the calls play nothing until it is switched on again (the player's setting).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Installs `backend` (null restores the silent one).
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
};

}  // namespace engine
