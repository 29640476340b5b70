#include "game/core/audio_configuration.h"

namespace game {

const std::vector<std::string>* AudioConfiguration::GetSoundArray(int soundIndex) const {
    if (soundIndex < 0 || soundIndex >= kSoundCount) return nullptr;
    return &clipsArrays[static_cast<size_t>(soundIndex)];
}

AudioConfiguration AudioConfiguration::Load(const engine::JsonAsset& a) {
    AudioConfiguration c;
    for (int i = 0; i < kSoundCount; ++i)
        a.Read("_clipsArray_" + std::to_string(i), c.clipsArrays[static_cast<size_t>(i)]);
    return c;
}

}  // namespace game
