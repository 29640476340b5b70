// Cost of the mixer per audio buffer (512 samples, 11.6 ms at 44.1 kHz): the shipped music loop
// under 0, 8 and 24 (every voice) of the shipped clips, through the limiter; and of making
// every shipped clip and the loop (each list is made on its first sound, the loop at the
// first frame with sound).
#include <benchmark/benchmark.h>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "game/core/configuration.h"
#include "game/core/sounds_configuration.h"
#include "game/sound/sound_bank.h"

namespace {

constexpr int kBuffer = 512;

void BM_MixerBuffer(benchmark::State& state) {
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const game::SoundsConfiguration& c = game::SoundsConfiguration::instance();
    game::SoundBank bank;
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < game::kSoundIdCount; ++i)
        for (const auto& clip : bank.Clips(static_cast<game::SoundId>(i))) clips.push_back(clip);
    engine::Mixer mixer(c.mixer);
    mixer.SetMusic(bank.Music(), c.musicVolume);
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> out(kBuffer);
    int next = 0;
    for (auto _ : state) {
        // Keeps the voices sounding: each that ended is replaced.
        while (mixer.ActiveVoices() < voices)
            mixer.Play(clips[static_cast<size_t>(next++) % clips.size()], {c.effectsVolume});
        mixer.Render(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBuffer);
}
BENCHMARK(BM_MixerBuffer)->Arg(0)->Arg(8)->Arg(24);

void BM_MakeEverySound(benchmark::State& state) {
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    for (auto _ : state) {
        game::SoundBank bank;
        for (int i = 0; i < game::kSoundIdCount; ++i)
            benchmark::DoNotOptimize(bank.Clips(static_cast<game::SoundId>(i)).data());
        benchmark::DoNotOptimize(bank.Music().get());
    }
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
