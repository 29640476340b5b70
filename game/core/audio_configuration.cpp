/*
 * Walks the fields tuple while counting, so index 3 yields the fourth list and -1 or 20 null.
 */
#include "game/core/audio_configuration.h"

namespace game {

const AudioConfiguration::Clips* AudioConfiguration::GetSoundArray(int soundIndex) const {
    const Clips* found = nullptr;
    int index = 0;
    engine::ForEachField(fields, [&](const auto& field) {
        if (index++ == soundIndex) found = &(this->*field.member);
    });
    return found;
}

}  // namespace game
