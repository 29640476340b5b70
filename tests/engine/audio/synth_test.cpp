#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The largest jump between neighbouring samples among the first `n` (or last, from the end).
float EdgeStep(const std::vector<float>& s, size_t n, bool atEnd) {
    float step = std::abs(atEnd ? s.back() : s.front());
    for (size_t i = 1; i < n; ++i) {
        const size_t a = atEnd ? s.size() - i : i;
        const size_t b = atEnd ? a - 1 : a - 1;
        step = std::max(step, std::abs(s[a] - s[b]));
    }
    return step;
}

TEST(SynthTest, ClipEdgesHaveNoClickEvenWhenItsLayersStartHard) {
    ClipParams harsh;
    harsh.length = 0.2f;
    harsh.peak = 0.8f;
    harsh.fadeIn = 0.004f;
    harsh.fadeOut = 0.02f;
    ToneLayer tone;
    tone.frequency = 300.0f;
    tone.attack = 0.0f;  // starts at full level
    tone.decay = 0.0f;   // and is still loud at the end
    harsh.tones = {tone};
    NoiseLayer noise;
    noise.cutoff = 1500.0f;
    noise.attack = 0.0f;
    noise.decay = 0.0f;
    harsh.noises = {noise};
    const AudioClip clip = SynthesizeClip(harsh);
    ASSERT_EQ(clip.samples.size(), static_cast<size_t>(0.2f * kAudioSampleRate));
    EXPECT_NEAR(PeakOf(clip.samples), 0.8f, 1e-5f);
    const size_t edge = kAudioSampleRate / 500;  // 2 ms
    EXPECT_LT(EdgeStep(clip.samples, edge, false), 0.02f);
    EXPECT_LT(EdgeStep(clip.samples, edge, true), 0.02f);
}

TEST(SynthTest, GlidesAndStartsShapeTheClip) {
    ClipParams p;
    p.length = 0.5f;
    ToneLayer late;
    late.start = 0.25f;
    late.frequency = 200.0f;
    late.endFrequency = 400.0f;
    p.tones = {late};
    const AudioClip clip = SynthesizeClip(p);
    const size_t half = clip.samples.size() / 2;
    EXPECT_EQ(PeakOf({clip.samples.begin(), clip.samples.begin() + half - 10}), 0.0f);
    EXPECT_GT(PeakOf({clip.samples.begin() + half, clip.samples.end()}), 0.4f);
    // Rising pitch: more zero crossings in the last quarter than in the third.
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            n += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f);
        return n;
    };
    const size_t q = clip.samples.size() / 4;
    EXPECT_GT(crossings(3 * q, 4 * q - 2000), crossings(2 * q + 10, 3 * q - 2000));
    EXPECT_EQ(SynthesizeClip(p).samples, clip.samples);  // the same every start
}

TEST(SynthTest, MusicLoopsWithoutASeam) {
    MusicParams m;
    m.tempo = 90.0f;
    m.beatsPerChord = 2;
    m.chords = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    m.padOvertones = {0.2f};
    m.pluckOvertones = {0.3f, 0.1f};
    m.peak = 0.2f;
    const AudioClip loop = SynthesizeMusic(m);
    const size_t beat = static_cast<size_t>(kAudioSampleRate * 60.0f / 90.0f + 0.5f);
    ASSERT_EQ(loop.samples.size(), 6 * beat);
    EXPECT_NEAR(PeakOf(loop.samples), 0.2f, 1e-5f);
    // The step from the last sample to the first is no larger than steps inside the loop.
    float inside = 0.0f;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        inside = std::max(inside, std::abs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), inside);
    // The chords ring on over the seam rather than stop before it.
    EXPECT_GT(
        std::abs(loop.samples.front()) + std::abs(loop.samples[1]) + std::abs(loop.samples[100]),
        0.0f);
}

}  // namespace
}  // namespace engine
