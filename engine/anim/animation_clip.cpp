#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    // Keys are few (a handful per track): a scan beats keeping a sorted copy in sync.
    const Keyframe* before = nullptr;  // latest key at or before `time`
    const Keyframe* after = nullptr;   // earliest key after `time`
    for (const Keyframe& k : keys) {
        if (k.time <= time) {
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    if (!before) return after->value;
    if (!after) return before->value;
    float t = (time - before->time) / (after->time - before->time);
    if (interpolation == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return glm::mix(before->value, after->value, t);
}

float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    float latest = 0.0f;
    for (const AnimationTrack& track : tracks)
        for (const Keyframe& k : track.keys) latest = std::max(latest, k.time);
    return latest;
}

}  // namespace engine
