// WebAudioBackend: the game's sounds through the page's Web Audio context. Each clip is copied
// once into an AudioBuffer and played by the browser's own mixer (a buffer source with its
// rate, through a gain, into a compressor set as a limiter), so no sample is mixed on the
// game's thread. The context starts on the player's first touch, as browsers require, and is
// suspended while the page is hidden. window.dicetowerAudio() reports its state for tests.
#pragma once

#include <unordered_map>

#include "engine/audio/audio.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
  public:
    WebAudioBackend();
    void Play(const AudioClipPtr& clip, const PlayOptions& options) override;
    void SetMusic(const AudioClipPtr& loop, float gain) override;
    void Configure(const MixerSettings& settings) override;

  private:
    // The page's buffer of the clip, copied on its first use.
    int BufferOf(const AudioClipPtr& clip);

    std::unordered_map<const AudioClip*, int> buffers_;
    std::vector<AudioClipPtr> kept_;  // the clips the page holds copies of
    float musicFade_ = 0.6f;
};

}  // namespace engine
