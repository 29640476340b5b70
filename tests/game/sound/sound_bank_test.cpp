// The shipped sounds: every event has a clip, every clip starts and ends without a click, the
// music loops without a seam, and all of them at once stay under full scale through the mixer
// with the shipped settings. A clip list naming a clip nobody describes is refused.
#include "game/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/sounds_configuration.h"

namespace game {
namespace {

// The largest jump between neighbouring samples over the first (or last) `n`, counting the
// silence before the first sample and after the last.
float EdgeStep(const std::vector<float>& s, size_t n, bool atEnd) {
    float step = std::abs(atEnd ? s.back() : s.front());
    for (size_t i = 1; i < std::min(n, s.size()); ++i) {
        const size_t a = atEnd ? s.size() - i : i;
        step = std::max(step, std::abs(s[a] - s[a - 1]));
    }
    return step;
}

class SoundBankTest : public ::testing::Test {
  protected:
    void SetUp() override { Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR); }
    void TearDown() override { Configuration::ResetInstancesForTests(); }
};

TEST_F(SoundBankTest, EveryEventHasAClipAndNoClipClicks) {
    SoundBank::CheckClipNames();
    SoundBank bank;
    const size_t edge = engine::kAudioSampleRate / 500;  // 2 ms
    for (int i = 0; i < kSoundIdCount; ++i) {
        if (static_cast<SoundId>(i) == SoundId::Music) continue;
        SCOPED_TRACE("sound " + std::to_string(i));
        ASSERT_FALSE(bank.Clips(static_cast<SoundId>(i)).empty());
        for (const engine::AudioClipPtr& clip : bank.Clips(static_cast<SoundId>(i))) {
            EXPECT_LE(engine::PeakOf(clip->samples), 1.0f);
            EXPECT_LT(EdgeStep(clip->samples, edge, false), 0.05f);
            EXPECT_LT(EdgeStep(clip->samples, edge, true), 0.01f);
        }
    }
    const std::vector<float>& loop = bank.Music()->samples;
    ASSERT_GT(loop.size(), static_cast<size_t>(engine::kAudioSampleRate));
    float inside = 0.0f;
    for (size_t i = 1; i < loop.size(); ++i)
        inside = std::max(inside, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), inside);
    EXPECT_LE(engine::PeakOf(loop), 0.25f) << "the music stays quiet under the effects";
}

TEST_F(SoundBankTest, EverySoundAtOnceThreeTimesOverStaysUnderFullScale) {
    const SoundsConfiguration& c = SoundsConfiguration::instance();
    SoundBank bank;
    engine::Mixer mixer(c.mixer);
    mixer.SetMusic(bank.Music(), c.musicVolume);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kSoundIdCount; ++i)
            for (const engine::AudioClipPtr& clip : bank.Clips(static_cast<SoundId>(i)))
                mixer.Play(clip,
                           {c.effectsVolume, 1.0f + c.pitchVariation * (round - 1), 0.01f * round});
    std::vector<float> out(engine::kAudioSampleRate * 2);
    for (size_t at = 0; at < out.size(); at += 512)
        mixer.Render(out.data() + at, static_cast<int>(std::min<size_t>(512, out.size() - at)));
    EXPECT_LE(engine::PeakOf(out), c.mixer.limiterThreshold + 1e-6f);
    EXPECT_LE(c.mixer.limiterThreshold, 1.0f);
}

TEST_F(SoundBankTest, TheLoopMadeANoteAtATimeIsTheLoopMadeAtOnce) {
    SoundBank atOnce;
    const std::vector<float>& loop = atOnce.Music()->samples;
    SoundBank spread;
    int steps = 1;
    while (!spread.MakeMusic(1)) ASSERT_LT(++steps, 500);
    EXPECT_GT(steps, 10) << "a note a step takes many steps";
    EXPECT_EQ(spread.Music()->samples, loop);
    // Asked for half made, the loop is finished at once, and stays made.
    SoundBank half;
    for (int i = 0; i < steps / 2; ++i) ASSERT_FALSE(half.MakeMusic(1));
    EXPECT_EQ(half.Music()->samples, loop);
    EXPECT_TRUE(half.MakeMusic(1));
    EXPECT_EQ(half.Music(), half.Music());
}

TEST_F(SoundBankTest, AListNamingAnUndescribedClipIsRefusedWithItsPlace) {
    testenv::TempFolder root;
    const auto config = root.path() / "Resources" / "_Configuration";
    std::filesystem::create_directories(config);
    ASSERT_TRUE(engine::WriteFileAtomically(config / "Audio.json",
                                            R"({"_clipsArray_3": ["Tick", "Tock"]})"));
    ASSERT_TRUE(
        engine::WriteFileAtomically(config / "Sounds.json", R"({"clips": [{"name": "Tick"}]})"));
    Configuration::SetAssetsRoot(root.path());
    try {
        SoundBank::CheckClipNames();
        ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.field(), "_clipsArray_3[1]");
        EXPECT_NE(std::string(e.what()).find("Tock"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace game
