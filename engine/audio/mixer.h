// Mixer: the voices of the effects playing now and the music loop, summed into one mono buffer
// and held under full scale by a limiter. Plain code on buffers, no device: a backend calls
// Render from its audio thread, tests call it directly. Not thread-safe by itself.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct MixerSettings {
    int maxVoices = 24;             // a sound beyond them is left out rather than cut in
    float limiterThreshold = 0.9f;  // the loudest sample the output may hold
    float limiterRelease = 0.15f;   // s for the limiter's gain to recover
    float musicFade = 0.6f;         // s to fade the music in or out
};

struct PlayOptions {
    float gain = 1.0f;
    float rate = 1.0f;   // 1.1 plays 10 % faster and higher
    float delay = 0.0f;  // s before it starts
};

class Mixer {
  public:
    explicit Mixer(MixerSettings settings = {}, int sampleRate = kAudioSampleRate);

    void Play(AudioClipPtr clip, const PlayOptions& options);
    // Fades the running loop out and `loop` (null for none) in; the same loop and gain again
    // changes nothing.
    void SetMusic(AudioClipPtr loop, float gain);
    // Adds nothing to `out`: writes `frames` mono samples there.
    void Render(float* out, int frames);

    int ActiveVoices() const { return static_cast<int>(voices_.size()); }
    int sampleRate() const { return sampleRate_; }

  private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;
        double step = 1.0;
        float gain = 1.0f;
        int wait = 0;  // samples before it starts
    };
    struct Loop {
        AudioClipPtr clip;
        size_t position = 0;
        float gain = 0.0f;
        float level = 0.0f;  // the fade's place, 0 to 1
        float target = 1.0f;
    };
    void MixVoices(float* out, int frames);
    void MixLoops(float* out, int frames);
    void Limit(float* out, int frames);

    MixerSettings settings_;
    int sampleRate_;
    std::vector<Voice> voices_;
    std::vector<Loop> loops_;  // the current one last; earlier ones fading out
    float limiterGain_ = 1.0f;
};

}  // namespace engine
