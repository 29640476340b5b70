// SoundBank: the clips the Audio lists name, made from the Sounds parameters, and the music
// loop. Each list's clips are made on its first use and the loop on the first ask for it (or a
// few notes at a time), so no start-up waits for all of them (and a headless run, which asks
// for none, makes none); a clip named in several lists is made once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "game/sound/sound_id.h"

namespace game {

class SoundBank {
  public:
    // Throws engine::AssetError naming the first list entry of Audio.json that Sounds.json
    // does not describe: checked at start-up so a typo stops the game then, not at the sound.
    static void CheckClipNames();

    SoundBank();

    const std::vector<engine::AudioClipPtr>& Clips(SoundId id);
    // Null when the Audio lists name no music.
    const engine::AudioClipPtr& Music();
    // Makes up to `notes` more notes of the loop; true once it is made (Music is then ready).
    bool MakeMusic(int notes);

  private:
    static bool MusicListed();
    engine::MusicSynthesis& Synthesis();  // the loop being made, begun on first use

    std::vector<std::vector<engine::AudioClipPtr>> lists_;
    std::vector<bool> made_;
    std::map<std::string, engine::AudioClipPtr> byName_;
    engine::AudioClipPtr music_;
    bool musicMade_ = false;
    std::unique_ptr<engine::MusicSynthesis> musicInProgress_;
};

}  // namespace game
