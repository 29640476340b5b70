// AudioClip: mono float samples at a fixed rate, the unit every audio backend plays. Clips are
// made once (synthesised at start-up) and shared read-only between the game and the mixer.
#pragma once

#include <memory>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::vector<float> samples;
    int sampleRate = kAudioSampleRate;
    float Seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
