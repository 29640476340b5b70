// Synth: turns a sound's parameters (tones with overtones and pitch glides, filtered noise,
// each with its own start, attack and decay) into an AudioClip, and a chord progression into a
// loop whose end runs into its start without a seam. Small code, no stored tables.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// A pitched layer: a sine at `frequency` gliding to `endFrequency` (0 keeps it), plus
// overtones 2, 3, ... at the given relative gains.
struct ToneLayer {
    float frequency = 440.0f;
    float endFrequency = 0.0f;
    float gain = 0.5f;
    float start = 0.0f;     // s after the clip's start
    float attack = 0.005f;  // s
    float decay = 6.0f;     // exponential fall per second (0 holds)
    std::vector<float> overtones;
};

// Noise through two one-pole low-pass filters whose cutoff glides from `cutoff` to `endCutoff`
// (0 keeps it).
struct NoiseLayer {
    float cutoff = 2000.0f;
    float endCutoff = 0.0f;
    float gain = 0.5f;
    float start = 0.0f;
    float attack = 0.003f;
    float decay = 20.0f;
};

struct ClipParams {
    std::string name;
    float length = 0.3f;    // s
    float peak = 0.5f;      // the loudest sample once made
    float fadeIn = 0.004f;  // s, the clip's own edges: no click at either end
    float fadeOut = 0.05f;  // s
    std::vector<ToneLayer> tones;
    std::vector<NoiseLayer> noises;
};

// A soft chord loop: each chord held as a pad, a bass note under it and a plucked arpeggio
// over it, one note per beat.
struct MusicParams {
    std::string name;
    float tempo = 72.0f;  // beats per minute
    int beatsPerChord = 4;
    std::vector<std::vector<int>> chords;  // MIDI note numbers
    float peak = 0.12f;                    // the loudest sample of the loop
    float padGain = 0.35f;
    float padAttack = 0.8f;   // s
    float padRelease = 1.2f;  // s, rings on into the next chord (and, at the end, the start)
    std::vector<float> padOvertones;
    float bassGain = 0.3f;
    float pluckGain = 0.25f;
    float pluckDecay = 3.0f;
    std::vector<float> pluckOvertones;
};

// Deterministic: the same parameters give the same samples.
AudioClip SynthesizeClip(const ClipParams& params, int sampleRate = kAudioSampleRate);
AudioClip SynthesizeMusic(const MusicParams& params, int sampleRate = kAudioSampleRate);

// The same loop made a note at a time, so that a caller can spread the work over frames: Step
// until Done (or not), then Take, which makes what is left.
class MusicSynthesis {
  public:
    explicit MusicSynthesis(const MusicParams& params, int sampleRate = kAudioSampleRate);
    bool Done() const { return next_ == notes_.size(); }
    void Step();  // adds the next note
    AudioClip Take();

  private:
    enum class Voice { Pad, Bass, Pluck };
    struct Note {
        Voice voice;
        int first, count;  // samples
        float hz, gain;
    };
    MusicParams params_;
    int rate_;
    AudioClip loop_;
    int chordSamples_ = 0, pluckSamples_ = 0;
    float attack_ = 0.0f, release_ = 1.0f, pluckFall_ = 1.0f;
    std::vector<Note> notes_;
    size_t next_ = 0;
};

// Largest absolute sample, and the root mean square.
float PeakOf(const std::vector<float>& samples);
float RmsOf(const std::vector<float>& samples);

}  // namespace engine
