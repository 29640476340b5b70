/*
 * Synthesizes clips on demand and keeps them for later calls. An effect list is filled once,
 * through a map by name that lets several lists share a clip. The music goes through one
 * MusicSynthesis: MakeMusic may advance it over several calls, and Music takes the result and
 * drops the working state.
 */
#include "game/sound/sound_bank.h"

#include <map>
#include <memory>

#include "engine/audio/synth.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/audio_configuration.h"
#include "game/core/sounds_configuration.h"

namespace game {

void SoundBank::CheckClipNames() {
    const AudioConfiguration& audio = AudioConfiguration::instance();
    const SoundsConfiguration& sounds = SoundsConfiguration::instance();
    for (int i = 0; i < AudioConfiguration::kSoundCount; ++i) {
        const AudioConfiguration::Clips& list = *audio.GetSoundArray(i);
        // Names in the music list are compared with the one name that sounds.music carries; the
        // other lists are looked up by name. An empty list passes.
        const bool music = i == static_cast<int>(SoundId::Music);
        for (size_t k = 0; k < list.size(); ++k)
            if (music ? list[k] != sounds.music.name : !sounds.Find(list[k]))
                throw engine::AssetError(
                    (Configuration::ConfigurationFolder() / "Audio.json").string(),
                    engine::EntryKey("_clipsArray_" + std::to_string(i), k),
                    "names \"" + list[k] + "\", which Sounds.json does not describe" +
                        (music ? " as its music" : ""));
    }
}

SoundBank::SoundBank() : lists_(kSoundIdCount), made_(kSoundIdCount, false) {}

const std::vector<engine::AudioClipPtr>& SoundBank::Clips(SoundId id) {
    const size_t i = static_cast<size_t>(id);
    if (made_.at(i) || id == SoundId::Music) return lists_[i];
    // Set before the loop, so a list that yields no clips is not walked again on the next call.
    // Music returns above, and its list here stays empty.
    made_[i] = true;
    const SoundsConfiguration& sounds = SoundsConfiguration::instance();
    for (const std::string& name :
         *AudioConfiguration::instance().GetSoundArray(static_cast<int>(i))) {
        const engine::ClipParams* params = sounds.Find(name);
        if (!params) continue;
        // Indexing adds a null entry for a new name, which the next line fills; a name met before
        // gives back its finished clip.
        engine::AudioClipPtr& clip = byName_[name];
        if (!clip) clip = std::make_shared<engine::AudioClip>(engine::SynthesizeClip(*params));
        lists_[i].push_back(clip);
    }
    return lists_[i];
}

const engine::AudioClipPtr& SoundBank::Music() {
    if (!musicMade_) {
        musicMade_ = true;
        if (MusicListed()) music_ = std::make_shared<engine::AudioClip>(Synthesis().Take());
        musicInProgress_.reset();
    }
    return music_;
}

bool SoundBank::MakeMusic(int notes) {
    if (!musicMade_ && MusicListed()) {
        engine::MusicSynthesis& synthesis = Synthesis();
        // Stops early once done. A loop of 10 steps with notes = 4 gives false after 4 and 8
        // steps, then true on the third call, after 2 more.
        for (int i = 0; i < notes && !synthesis.Done(); ++i) synthesis.Step();
        if (!synthesis.Done()) return false;
    }
    Music();
    return true;
}

bool SoundBank::MusicListed() {
    return !AudioConfiguration::instance().GetSoundArray(static_cast<int>(SoundId::Music))->empty();
}

engine::MusicSynthesis& SoundBank::Synthesis() {
    if (!musicInProgress_)
        musicInProgress_ =
            std::make_unique<engine::MusicSynthesis>(SoundsConfiguration::instance().music);
    return *musicInProgress_;
}

}  // namespace game
