/*
 * Builds sounds by adding layers into a float buffer and scaling the finished result to a
 * requested peak. SynthesizeClip adds tone layers, then noise layers, each shaped by a
 * LayerEnvelope, and fades the clip's edges before scaling. MusicSynthesis plans its notes in the
 * constructor, adds one per Step through AddPartials and scales the loop in Take. Notes that run
 * past the loop's end wrap to its start, which hides the seam. The sums may pass full scale on the
 * way, as only the final scaling sets the level.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A sine by rotating a unit phasor: a few multiplications a sample instead of a sin call.
class Oscillator {
  public:
    // Sets the rotation made per sample. Until it is called the rotation is the identity, so the
    // oscillator stays at phase zero and gives silence.
    void SetFrequency(float hz, int rate) {
        const float w = kTwoPi * hz / static_cast<float>(rate);
        rc_ = std::cos(w);
        rs_ = std::sin(w);
    }
    float Next() {
        const float s = s_;
        // Both new coordinates need the old pair, so the cosine waits in a local until the sine is
        // updated.
        const float c = c_ * rc_ - s_ * rs_;
        s_ = s_ * rc_ + c_ * rs_;
        c_ = c;
        if (++steps_ == 512) {  // rounding would slowly change the amplitude
            steps_ = 0;
            const float n = 1.0f / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= n;
            s_ *= n;
        }
        return s;
    }

  private:
    float c_ = 1.0f, s_ = 0.0f, rc_ = 1.0f, rs_ = 0.0f;
    int steps_ = 0;
};

// A raised-cosine step from 0 to 1 over `length` samples.
float Rise(float t, float length) {
    if (length <= 0.0f || t >= length) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / length);
}

int Samples(float seconds, int rate) {
    return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(rate))));
}

// A note of fundamental `hz` with overtones, shaped by `envelope(sampleIndex)`, added into
// `out` from `first`; indices past the end wrap to the start when `wrap` is set.
template <class Envelope>
void AddPartials(std::vector<float>& out, int first, int count, float hz, float gain,
                 const std::vector<float>& overtones, int rate, bool wrap, Envelope envelope) {
    const int n = static_cast<int>(out.size());
    const float nyquist = 0.5f * static_cast<float>(rate);
    std::vector<Oscillator> partials(1 + overtones.size());
    std::vector<float> gains(partials.size(), 0.0f);
    for (size_t k = 0; k < partials.size(); ++k) {
        const float f = hz * static_cast<float>(k + 1);
        // Partials rise with k, so the first one at or above half the sample rate ends the loop;
        // it would alias to a wrong pitch. At 44100 Hz a note of 8000 Hz keeps 8000 and 16000 and
        // drops 24000. Dropped partials keep a gain of 0.
        if (f >= nyquist) break;
        partials[k].SetFrequency(f, rate);
        gains[k] = gain * (k == 0 ? 1.0f : overtones[k - 1]);
    }
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        // The remainder lets a note longer than the loop go round more than once. The oscillators
        // run on, so the phase does not jump at the wrap.
        if (wrap) at %= n;
        if (at >= n) break;
        float v = 0.0f;
        for (size_t k = 0; k < partials.size(); ++k) v += gains[k] * partials[k].Next();
        out[static_cast<size_t>(at)] += v * envelope(i);
    }
}

void NormaliseTo(std::vector<float>& samples, float peak) {
    const float found = PeakOf(samples);
    // Silence has no peak to scale by and stays as it is.
    if (found <= 0.0f) return;
    const float scale = peak / found;
    for (float& s : samples) s *= scale;
}

// A layer's place in its clip and its shape there: a raised-cosine attack, then an exponential
// decay to the clip's end.
class LayerEnvelope {
  public:
    // `fall_` is the factor per sample that multiplies up to exp(-decay) over one second: with a
    // decay of 6, the level is about 0.0025 a second after the attack.
    LayerEnvelope(float start, float attack, float decay, size_t clipSize, int rate)
        : first_(Samples(start, rate)),
          count_(static_cast<int>(clipSize) - first_),
          attack_(std::max(1.0f, static_cast<float>(Samples(attack, rate)))),
          fall_(std::exp(-decay / static_cast<float>(rate))) {}
    int first() const { return first_; }
    int count() const { return count_; }  // 0 or less: the layer starts after the clip's end
    float Next() {
        const float t = static_cast<float>(step_++);
        // The fall waits for the end of the rise, so a long attack does not lower the layer's
        // peak.
        if (t >= attack_) level_ *= fall_;
        return Rise(t, attack_) * level_;
    }

  private:
    int first_, count_;
    float attack_, fall_;
    float level_ = 1.0f;
    int step_ = 0;
};

void AddTone(std::vector<float>& out, const ToneLayer& tone, int rate) {
    LayerEnvelope envelope(tone.start, tone.attack, tone.decay, out.size(), rate);
    const int first = envelope.first(), count = envelope.count();
    if (count <= 0) return;
    const float endHz = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    const float nyquist = 0.5f * static_cast<float>(rate);
    // A glide changes the phase step, so this layer steps its phases itself.
    std::vector<double> phases(1 + tone.overtones.size(), 0.0);
    // exp2 of a float log2, not std::pow: the page carries no general power function (the glide
    // ends within a few parts in ten million of endHz).
    const double glide = std::exp2(static_cast<double>(std::log2(endHz / tone.frequency)) / count);
    // A fixed factor per sample glides evenly in pitch, not in hertz: from 880 to 440 Hz the
    // halfway sample is near 622 Hz. Without an end frequency the factor is 1.
    double hzNow = tone.frequency;
    for (int i = 0; i < count; ++i, hzNow *= glide) {
        const float hz = static_cast<float>(hzNow);
        float v = 0.0f;
        for (size_t k = 0; k < phases.size(); ++k) {
            const float f = hz * static_cast<float>(k + 1);
            // A partial over the limit adds nothing, and its phase stands still until a falling
            // glide brings it back below.
            if (f >= nyquist) break;
            const float g = k == 0 ? 1.0f : tone.overtones[k - 1];
            v += g * static_cast<float>(std::sin(phases[k]));
            phases[k] += kTwoPi * f / static_cast<float>(rate);
        }
        out[static_cast<size_t>(first + i)] += tone.gain * v * envelope.Next();
    }
}

void AddNoise(std::vector<float>& out, const NoiseLayer& noise, int rate, uint32_t seed) {
    LayerEnvelope envelope(noise.start, noise.attack, noise.decay, out.size(), rate);
    const int first = envelope.first(), count = envelope.count();
    if (count <= 0) return;
    const float endCutoff = noise.endCutoff > 0.0f ? noise.endCutoff : noise.cutoff;
    // Xorshift can never leave a state of zero, so the low bit is forced on.
    uint32_t state = seed | 1u;
    float low1 = 0.0f, low2 = 0.0f;
    for (int i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float cutoff = noise.cutoff + (endCutoff - noise.cutoff) * t;
        // The one-pole coefficient for this sample's cutoff: 2000 Hz at a rate of 44100 gives
        // about 0.25. It stays between 0 and 1 for a cutoff of zero or more, so the filters cannot
        // overshoot their input.
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
        low1 += a * (white - low1);
        low2 += a * (low1 - low2);
        out[static_cast<size_t>(first + i)] += noise.gain * low2 * envelope.Next();
    }
}

// Note 69 is 440 Hz and every 12 notes double the frequency, so 57 gives 220 Hz.
float MidiToHz(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

}  // namespace

float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float RmsOf(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

AudioClip SynthesizeClip(const ClipParams& params, int sampleRate) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<size_t>(Samples(params.length, sampleRate)), 0.0f);
    for (const ToneLayer& tone : params.tones) AddTone(clip.samples, tone, sampleRate);
    // Starting from a constant keeps clips repeatable, and stepping the seed gives each layer
    // different noise. A layer's noise depends on its place in the list, so reordering layers
    // changes the sound.
    uint32_t seed = 0x9e3779b9u;
    for (const NoiseLayer& noise : params.noises) {
        AddNoise(clip.samples, noise, sampleRate, seed);
        seed = seed * 1664525u + 1013904223u;
    }
    const int n = static_cast<int>(clip.samples.size());
    const float in = static_cast<float>(std::max(1, Samples(params.fadeIn, sampleRate)));
    const float out = static_cast<float>(std::max(1, Samples(params.fadeOut, sampleRate)));
    // The edges reach exactly zero: the first sample and the one after the last.
    for (int i = 0; i < n; ++i)
        clip.samples[static_cast<size_t>(i)] *=
            Rise(static_cast<float>(i), in) * Rise(static_cast<float>(n - i), out);
    // Scaled after the fades, so that the peak holds for the finished clip.
    NormaliseTo(clip.samples, params.peak);
    return clip;
}

// Plans the notes without adding samples. At 72 beats per minute, 4 beats per chord and 44100 Hz,
// a beat is 36750 samples and a chord 147000; a release of 1.2 s makes each pad 199920 samples
// long, the last 52920 of them over the next chord.
MusicSynthesis::MusicSynthesis(const MusicParams& params, int sampleRate)
    : params_(params), rate_(sampleRate) {
    loop_.sampleRate = sampleRate;
    const float beat = 60.0f / std::max(1.0f, params.tempo);
    chordSamples_ = Samples(beat * static_cast<float>(params.beatsPerChord), sampleRate);
    const int beatSamples = Samples(beat, sampleRate);
    loop_.samples.assign(static_cast<size_t>(chordSamples_) * params.chords.size(), 0.0f);
    attack_ = static_cast<float>(Samples(params.padAttack, sampleRate));
    release_ = static_cast<float>(std::max(1, Samples(params.padRelease, sampleRate)));
    pluckFall_ = std::exp(-params.pluckDecay / static_cast<float>(sampleRate));
    // A pluck ends once it has decayed to about exp(-5) of its level, or after 4 s if that comes
    // first. A decay of 3 gives 5/3 s, or 73500 samples.
    pluckSamples_ = Samples(std::min(4.0f, 5.0f / std::max(0.1f, params.pluckDecay)), sampleRate);
    // Each chord: its pad notes, a bass note under them, then the plucked arpeggio.
    for (size_t c = 0; c < params.chords.size(); ++c) {
        const std::vector<int>& chord = params.chords[c];
        // An empty chord is a rest: its time stays in the loop, and the release of the chord
        // before still rings into it.
        if (chord.empty()) continue;
        const int first = static_cast<int>(c) * chordSamples_;
        const int padLength = chordSamples_ + static_cast<int>(release_);
        for (int note : chord)
            notes_.push_back({Voice::Pad, first, padLength, MidiToHz(note), params.padGain});
        const int root = *std::min_element(chord.begin(), chord.end());
        notes_.push_back({Voice::Bass, first, padLength, MidiToHz(root - 12), params.bassGain});
        for (int b = 0; b < params.beatsPerChord; ++b) {
            // Cycles through the chord in its given order, an octave up: 60, 64, 67 over four
            // beats plays 72, 76, 79, 72.
            const int note = chord[static_cast<size_t>(b) % chord.size()] + 12;
            notes_.push_back({Voice::Pluck, first + b * beatSamples, pluckSamples_,
                              MidiToHz(note), params.pluckGain});
        }
    }
}

void MusicSynthesis::Step() {
    if (Done()) return;
    const Note& n = notes_[next_++];
    if (n.voice == Voice::Pluck) {
        const int length = pluckSamples_, rate = rate_;
        // The level is carried from call to call, so this must be called once per sample, in order
        // from 0, as AddPartials does. The second Rise takes the tail down to zero, so ending the
        // note leaves no click.
        auto pluck = [=, fall = pluckFall_, level = 1.0f](int i) mutable {
            const float v = Rise(static_cast<float>(i), 0.004f * rate) *
                            Rise(static_cast<float>(length - i), 0.02f * rate) * level;
            level *= fall;
            return v;
        };
        AddPartials(loop_.samples, n.first, n.count, n.hz, n.gain, params_.pluckOvertones, rate_,
                    true, pluck);
        return;
    }
    // Held for the chord, then a raised-cosine release that rings over the next one.
    auto pad = [held = static_cast<float>(chordSamples_), attack = attack_,
                release = release_](int i) {
        const float t = static_cast<float>(i);
        // The release starts from the level the attack had reached when the chord ended, so a pad
        // whose attack outlasts its chord makes no jump there.
        return t < held ? Rise(t, attack) : Rise(held + release - t, release) * Rise(held, attack);
    };
    static const std::vector<float> kNone;
    AddPartials(loop_.samples, n.first, n.count, n.hz, n.gain,
                n.voice == Voice::Pad ? params_.padOvertones : kNone, rate_, true, pad);
}

// Scaling has to wait for the last note, since a later one could raise the peak. The loop is moved
// out, so call this once.
AudioClip MusicSynthesis::Take() {
    while (!Done()) Step();
    NormaliseTo(loop_.samples, params_.peak);
    return std::move(loop_);
}

AudioClip SynthesizeMusic(const MusicParams& params, int sampleRate) {
    return MusicSynthesis(params, sampleRate).Take();
}

}  // namespace engine
