// SdlAudioBackend: the game's sounds on SDL's default audio device, mixed by a MixerBackend on
// SDL's audio thread (mono float at 44.1 kHz; SDL converts to what the device takes). The device
// rests while the application is paused (a minimised window). It owns SDL's audio subsystem
// and the device from Open to destruction.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/mixer_backend.h"

namespace engine {

class SdlAudioBackend : public MixerBackend {
  public:
    // Null, with the reason in `error`, when there is no device to play on.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Devices this process has opened so far (a headless run must open none).
    static int DevicesOpened() { return opened_.load(); }

    // The device is playing (not paused).
    bool Playing() const;

    // Samples per callback.
    static constexpr int kBufferFrames = 512;

  private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    unsigned long pauseHandler_ = 0;
    static inline std::atomic<int> opened_{0};
};

}  // namespace engine
