#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {

struct Bracket {
    const Keyframe* before = nullptr;  // latest key at or before the time
    const Keyframe* after = nullptr;   // earliest key after it
    float t = 0.0f;                    // 0..1 from `before` to `after`, eased
};

Bracket Find(const AnimationTrack& track, float time) {
    Bracket b;
    // Keys are few (a handful per track, a few dozen on a recorded one): a scan beats keeping
    // a sorted copy in sync.
    for (const Keyframe& k : track.keys) {
        if (k.time <= time) {
            if (!b.before || k.time >= b.before->time) b.before = &k;
        } else if (!b.after || k.time < b.after->time) {
            b.after = &k;
        }
    }
    if (b.before && b.after) {
        b.t = (time - b.before->time) / (b.after->time - b.before->time);
        if (track.interpolation == Interpolation::Smooth) b.t = b.t * b.t * (3.0f - 2.0f * b.t);
    }
    return b;
}

}  // namespace

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    Bracket b = Find(*this, time);
    if (!b.before) return b.after->value;
    if (!b.after) return b.before->value;
    return glm::mix(b.before->value, b.after->value, b.t);
}

glm::quat AnimationTrack::SampleRotation(float time) const {
    if (keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Bracket b = Find(*this, time);
    if (!b.before) return glm::normalize(b.after->rotation);
    if (!b.after) return glm::normalize(b.before->rotation);
    // q and -q are one rotation: take the pair on the same side, so the turn is the short one.
    glm::quat from = glm::normalize(b.before->rotation), to = glm::normalize(b.after->rotation);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::slerp(from, to, b.t);
}

float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    float latest = 0.0f;
    for (const AnimationTrack& track : tracks)
        for (const Keyframe& k : track.keys) latest = std::max(latest, k.time);
    return latest;
}

}  // namespace engine
