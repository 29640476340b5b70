// AnimationClip: a small keyframed animation of transforms, as plain data. Each track moves one
// local property (position, Euler angles in degrees, a rotation quaternion, scale) of the
// animator's object or of a descendant named by a child path. Clips are values: the Animator
// keeps its own copy. Files of clips: engine/anim/animation_clip_file.h.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// LocalEulerAngles keys wrap and lock like any Euler angles, which suits a lid or a sway;
// LocalRotation keys are quaternions taken the shortest way, which a tumbling die needs. Both
// drive the same local rotation.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, LocalRotation };

// How a track moves between two keys: at a constant rate, or easing out of one key and into
// the next (smoothstep).
enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec3 value{0.0f};
    // LocalRotation tracks only; the other tracks use `value`.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct AnimationTrack {
    // Names from the animator's object down to the animated one, joined by '/' ("Lid",
    // "Model/Lid"); empty for the animator's own object.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // any order; sampled in time order

    // The value at `time`: the first key's before it, the last key's after the last.
    // Zero for a track without keys.
    glm::vec3 Sample(float time) const;
    // The same for the rotation keys, between two keys along the shorter arc; identity for a
    // track without keys.
    glm::quat SampleRotation(float time) const;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    float length = 0.0f;  // seconds; 0 takes the time of the latest key

    float duration() const;
};

}  // namespace engine
