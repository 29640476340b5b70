/*
 * Looks up a clip by name with a linear scan, and rejects a list that uses a name twice, so that a
 * lookup has one possible match.
 */
#include "game/core/sounds_configuration.h"

#include <set>

namespace game {

const engine::ClipParams* SoundsConfiguration::Find(const std::string& name) const {
    for (const engine::ClipParams& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void SoundsConfiguration::CheckRecord(const SoundsConfiguration& c, const engine::FieldPlace& at) {
    std::set<std::string> seen;
    for (size_t i = 0; i < c.clips.size(); ++i)
        if (!seen.insert(c.clips[i].name).second)
            at.Fail(engine::EntryKey("clips", i) + ".name",
                    "names the clip \"" + c.clips[i].name + "\" a second time");
}

}  // namespace game
