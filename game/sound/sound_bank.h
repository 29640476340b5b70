// SoundBank: every clip the Audio lists name, made from the Sounds parameters, and the music
// loop. Made once per process on the first sound that has somewhere to go (never in headless
// runs); a clip named in several lists is made once.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/sound/sound_id.h"

namespace game {

class SoundBank {
  public:
    // Throws engine::AssetError naming the first list entry of Audio.json that Sounds.json
    // does not describe: checked at start-up so a typo stops the game then, not at the sound.
    static void CheckClipNames();

    SoundBank();

    const std::vector<engine::AudioClipPtr>& Clips(SoundId id) const;
    const engine::AudioClipPtr& Music() const { return music_; }

  private:
    std::vector<std::vector<engine::AudioClipPtr>> lists_;
    engine::AudioClipPtr music_;
};

}  // namespace game
