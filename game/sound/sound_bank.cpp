#include "game/sound/sound_bank.h"

#include <map>
#include <memory>

#include "engine/audio/synth.h"
#include "engine/platform/json_asset.h"
#include "game/core/audio_configuration.h"
#include "game/core/sounds_configuration.h"

namespace game {

void SoundBank::CheckClipNames() {
    const AudioConfiguration& audio = AudioConfiguration::instance();
    const SoundsConfiguration& sounds = SoundsConfiguration::instance();
    for (int i = 0; i < AudioConfiguration::kSoundCount; ++i) {
        const AudioConfiguration::Clips& list = *audio.GetSoundArray(i);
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

SoundBank::SoundBank() {
    const AudioConfiguration& audio = AudioConfiguration::instance();
    const SoundsConfiguration& sounds = SoundsConfiguration::instance();
    std::map<std::string, engine::AudioClipPtr> made;
    lists_.resize(kSoundIdCount);
    for (int i = 0; i < kSoundIdCount; ++i) {
        if (static_cast<SoundId>(i) == SoundId::Music) continue;
        for (const std::string& name : *audio.GetSoundArray(i)) {
            const engine::ClipParams* params = sounds.Find(name);
            if (!params) continue;
            engine::AudioClipPtr& clip = made[name];
            if (!clip) clip = std::make_shared<engine::AudioClip>(engine::SynthesizeClip(*params));
            lists_[static_cast<size_t>(i)].push_back(clip);
        }
    }
    if (!audio.GetSoundArray(static_cast<int>(SoundId::Music))->empty())
        music_ = std::make_shared<engine::AudioClip>(engine::SynthesizeMusic(sounds.music));
}

const std::vector<engine::AudioClipPtr>& SoundBank::Clips(SoundId id) const {
    return lists_.at(static_cast<size_t>(id));
}

}  // namespace game
