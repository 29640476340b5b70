// AudioConfiguration: twenty lists of audio clip names (Audio.json, fields _clipsArray_0 to
// _clipsArray_19), one per sound. Nothing in the game plays them yet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/configuration.h"

namespace game {

class AudioConfiguration : public ConfigurationKind<AudioConfiguration> {
  public:
    static constexpr int kSoundCount = 20;
    std::array<std::vector<std::string>, kSoundCount> clipsArrays;  // _clipsArray_<index>

    // The clip list of a sound index 0 to 19; null for any other index.
    const std::vector<std::string>* GetSoundArray(int soundIndex) const;

    static constexpr const char* kAssetName = "Audio";
    static AudioConfiguration Load(const engine::JsonAsset& asset);
};

}  // namespace game
