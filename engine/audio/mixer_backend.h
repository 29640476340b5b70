// MixerBackend: an AudioBackend that mixes in memory. The main thread queues its sounds; Render,
// called from a device's audio thread (or a test), takes the queue and mixes. The queue's lock
// is held only to swap a vector, so neither side waits on the other's work.
#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class MixerBackend : public AudioBackend {
  public:
    explicit MixerBackend(int sampleRate = kAudioSampleRate);

    void Play(const AudioClipPtr& clip, const PlayOptions& options) override;
    void SetMusic(const AudioClipPtr& loop, float gain) override;
    void Configure(const MixerSettings& settings) override;

    // Any thread: the next `frames` mono samples.
    void Render(float* out, int frames);

  private:
    struct Command {
        enum Kind { Play, Music, Configure } kind;
        AudioClipPtr clip;
        PlayOptions options;
        MixerSettings settings;
    };
    void Queue(Command command);

    std::mutex queueLock_;
    std::vector<Command> queue_;
    std::vector<Command> taken_;  // the audio thread's, reused
    Mixer mixer_;
};

}  // namespace engine
