// Audio: where the game's sounds go. A backend plays clips and one music loop; the one the
// current world plays on is installed by the host (SDL's device in the window, Web Audio in the
// browser). Unless one is installed nothing is played and no device is opened: headless runs
// and tests. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioClipPtr& clip, const PlayOptions& options) = 0;
    // Null fades the music out.
    virtual void SetMusic(const AudioClipPtr& loop, float gain) = 0;
    // The mixing values, from the designer's data, before the first sound.
    virtual void Configure(const MixerSettings&) {}
};

class SilentAudioBackend : public AudioBackend {
  public:
    void Play(const AudioClipPtr&, const PlayOptions&) override {}
    void SetMusic(const AudioClipPtr&, float) override {}
};

class Audio {
  public:
    static void Play(const AudioClipPtr& clip, const PlayOptions& options);
    static void SetMusic(const AudioClipPtr& loop, float gain);
    static void Configure(const MixerSettings& settings);
    // False while the silent backend is installed: the game then makes no clips at all.
    static bool HasOutput();
    // Installs `backend` (null restores the silent one).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
