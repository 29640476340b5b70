/*
 * Renders square waves through the mixer and checks the samples that come out, along with the
 * number of voices still active. Square builds the input, Render pulls the output in blocks, and
 * PeakOf or LargestStep reduces it to one number. Time is measured in rendered frames, so a test
 * queues its sound first and then renders past the moment it wants to see. The last test goes
 * through MixerBackend instead of a bare Mixer.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

// A full-scale square wave: the harshest thing a designer could hand the mixer.
AudioClipPtr Square(float seconds, float hz = 220.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(static_cast<size_t>(seconds * kAudioSampleRate));
    // The wave starts at +1, not 0, so the first non-zero output sample marks the start of a
    // voice.
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] =
            std::fmod(static_cast<float>(i) * hz / kAudioSampleRate, 1.0f) < 0.5f ? 1.0f : -1.0f;
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames, int buffer = 512) {
    std::vector<float> out(static_cast<size_t>(frames));
    // The last block may be short: 22050 frames in blocks of 300 make 73 full blocks and one of
    // 150.
    for (int at = 0; at < frames; at += buffer)
        mixer.Render(out.data() + at, std::min(buffer, frames - at));
    return out;
}

float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(MixerTest, ManyEffectsAtOnceStayUnderTheLimiterThreshold) {
    MixerSettings settings;
    settings.maxVoices = 32;
    settings.limiterThreshold = 0.9f;
    Mixer mixer(settings);
    mixer.SetMusic(Square(0.5f, 110.0f), 1.0f);
    for (int i = 0; i < 40; ++i)  // more than the voices: the rest are left out
        mixer.Play(Square(0.4f, 200.0f + 10.0f * i), {1.0f, 0.9f + 0.01f * i, 0.002f * i});
    // Counted before anything is rendered, so voices still waiting out their delay hold a slot
    // too.
    EXPECT_EQ(mixer.ActiveVoices(), 32);
    const std::vector<float> out = Render(mixer, kAudioSampleRate);
    EXPECT_LE(PeakOf(out), 0.9f + 1e-6f);
    EXPECT_GT(PeakOf(out), 0.5f);  // limited, not silenced
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
}

TEST(MixerTest, VoicesEndAndDelayedOnesWaitTheirTurn) {
    Mixer mixer;
    auto clip = Square(0.1f);
    mixer.Play(clip, {0.5f, 1.0f, 0.2f});
    const std::vector<float> out = Render(mixer, kAudioSampleRate / 2, 300);
    // If nothing sounded, this would be the length of the output, which the check below rejects.
    const int first = static_cast<int>(
        std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }) - out.begin());
    EXPECT_NEAR(first, 0.2 * kAudioSampleRate, 1);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    // Twice the rate: half as long.
    mixer.Play(clip, {0.5f, 2.0f, 0.0f});
    Render(mixer, static_cast<int>(0.051f * kAudioSampleRate));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, MusicFadesInAndOutWithoutAJump) {
    MixerSettings settings;
    settings.musicFade = 0.25f;
    Mixer mixer(settings);
    auto loop = Square(0.05f, 100.0f);  // loops many times below
    mixer.SetMusic(loop, 0.5f);
    std::vector<float> out = Render(mixer, kAudioSampleRate / 2);
    // The fade is linear: 500 of its 11025 frames bring the level to 0.5 × 500 / 11025, about
    // 0.023.
    EXPECT_NEAR(PeakOf({out.begin(), out.begin() + 500}), 0.5f * 500 / (0.25f * 44100), 0.01f);
    EXPECT_NEAR(PeakOf({out.end() - 500, out.end()}), 0.5f, 1e-6f);
    mixer.SetMusic(loop, 0.5f);  // unchanged: keeps playing at full level
    // A fade begun again from silence would reach only about 0.045 in these 1000 frames.
    EXPECT_NEAR(PeakOf(Render(mixer, 1000)), 0.5f, 1e-6f);
    mixer.SetMusic(nullptr, 0.0f);
    out = Render(mixer, kAudioSampleRate / 2);
    EXPECT_EQ(PeakOf({out.end() - 500, out.end()}), 0.0f);
    // The square's own edges jump 2 × 0.5 at full level; the fade must not add a larger one.
    EXPECT_LE(LargestStep(out), 2.0f * 0.5f + 1e-5f);
}

TEST(MixerTest, TheBackendPlaysWhatTheMainThreadQueued) {
    MixerBackend backend;
    std::vector<float> out(1024);
    backend.Render(out.data(), 1024);
    EXPECT_EQ(PeakOf(out), 0.0f);
    backend.Play(Square(0.1f), {0.25f, 1.0f, 0.0f});
    backend.Render(out.data(), 1024);
    EXPECT_NEAR(PeakOf(out), 0.25f, 1e-6f);
    MixerSettings quiet;
    quiet.limiterThreshold = 0.1f;
    backend.Configure(quiet);
    // At level 1 this voice would peak at 1, so staying within 0.1 shows that the new threshold
    // holds from the first sample on.
    backend.Play(Square(0.1f), {1.0f, 1.0f, 0.0f});
    backend.Render(out.data(), 1024);
    EXPECT_LE(PeakOf(out), 0.1f + 1e-6f);
}

}  // namespace
}  // namespace engine
