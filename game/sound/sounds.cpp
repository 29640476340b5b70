/*
 * Keeps one Player per world, which owns the clip bank, a random generator and the music state.
 * Play and ApplySettings leave early without audio output, so the bank is made, and the mixer
 * configured, only when a clip or the loop is first wanted. When music making is spread, one
 * ApplySettings call advances it by one portion.
 */
#include "game/sound/sounds.h"

#include <memory>
#include <random>

#include "engine/audio/audio.h"
#include "engine/platform/system/haptics.h"
#include "engine/platform/system/world.h"
#include "game/core/game_manager.h"
#include "game/core/sounds_configuration.h"
#include "game/sound/sound_bank.h"

namespace game {

namespace {

struct Player {
    std::unique_ptr<SoundBank> bank;
    // Its own generator: sounds must not change the game's seeded draws.
    std::minstd_rand variation{20261225u};
    // What was last passed to Audio, not the player's setting; ApplySettings acts when the two
    // differ.
    bool musicOn = false;
    int musicNotesPerFrame = 0;  // 0: the loop at once

    SoundBank& Bank() {
        if (!bank) {
            bank = std::make_unique<SoundBank>();
            engine::Audio::Configure(SoundsConfiguration::instance().mixer);
        }
        return *bank;
    }
};

Player& ThePlayer() {
    return engine::World::Current().Get<Player>();
}

float Uniform(std::minstd_rand& g, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(g);
}

}  // namespace

void Sounds::Play(SoundId id) {
    if (!engine::Audio::HasOutput() || !GameManager::instance().Progress.sfxOn) return;
    Player& player = ThePlayer();
    const auto& clips = player.Bank().Clips(id);
    if (clips.empty()) return;
    const SoundsConfiguration& c = SoundsConfiguration::instance();
    std::minstd_rand& g = player.variation;
    engine::PlayOptions options;
    options.gain = c.effectsVolume;
    // A pitchVariation of 0.05 would give a rate between 0.95 and 1.05.
    options.rate = 1.0f + Uniform(g, -c.pitchVariation, c.pitchVariation);
    options.delay = Uniform(g, 0.0f, c.delayVariation);
    // Both bounds are inclusive, hence the minus one. For an empty list it would wrap to a huge
    // index, which the early return above prevents.
    const size_t pick = std::uniform_int_distribution<size_t>(0, clips.size() - 1)(g);
    engine::Audio::Play(clips[pick], options);
}

void Sounds::ApplySettings() {
    const PlayerProgress& progress = GameManager::instance().Progress;
    engine::Haptics::SetEnabled(progress.hapticOn);
    if (!engine::Audio::HasOutput()) return;
    Player& player = ThePlayer();
    if (player.musicOn == progress.musicOn) return;
    // Until the loop is made player.musicOn stays false, so the next call comes back here. Turning
    // the setting off meanwhile only pauses the work, as the bank keeps the notes made so far.
    if (progress.musicOn && player.musicNotesPerFrame > 0 &&
        !player.Bank().MakeMusic(player.musicNotesPerFrame))
        return;  // on in a later frame
    player.musicOn = progress.musicOn;
    engine::Audio::SetMusic(player.musicOn ? player.Bank().Music() : nullptr,
                            SoundsConfiguration::instance().musicVolume);
}

void Sounds::SpreadMusicMaking(int notesPerFrame) {
    ThePlayer().musicNotesPerFrame = notesPerFrame;
}

}  // namespace game

namespace game {

SoundBank* Sounds::MadeBank() {
    return ThePlayer().bank.get();
}

}  // namespace game
