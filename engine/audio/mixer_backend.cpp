/*
 * Hands commands from the calling thread to the one that renders. The setters only append to a
 * queue under the lock; Render takes the whole queue, applies it in order and then mixes. Once
 * constructed, the mixer is touched only inside Render, so the lock need not cover it.
 */
#include "engine/audio/mixer_backend.h"

namespace engine {

MixerBackend::MixerBackend(int sampleRate) : mixer_({}, sampleRate) {}

void MixerBackend::Queue(Command command) {
    std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(command));
}

void MixerBackend::Play(const AudioClipPtr& clip, const PlayOptions& options) {
    Queue({Command::Play, clip, options, {}});
}

void MixerBackend::SetMusic(const AudioClipPtr& loop, float gain) {
    Queue({Command::Music, loop, {gain, 1.0f, 0.0f}, {}});
}

void MixerBackend::Configure(const MixerSettings& settings) {
    Queue({Command::Configure, nullptr, {}, settings});
}

void MixerBackend::Render(float* out, int frames) {
    {
        std::lock_guard lock(queueLock_);
        taken_.swap(queue_);
    }
    for (Command& c : taken_) {
        switch (c.kind) {
            case Command::Play:
                mixer_.Play(std::move(c.clip), c.options);
                break;
            case Command::Music:
                mixer_.SetMusic(std::move(c.clip), c.options.gain);
                break;
            case Command::Configure:
                // The new mixer starts empty: voices and music from earlier commands are dropped,
                // and only the sample rate is kept.
                mixer_ = Mixer(c.settings, mixer_.sampleRate());
                break;
        }
    }
    // Freed here, on the audio thread: the clips themselves stay shared with the game.
    taken_.clear();
    mixer_.Render(out, frames);
}

}  // namespace engine
