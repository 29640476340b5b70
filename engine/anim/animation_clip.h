// AnimationClip: a small keyframed animation of transforms, as plain data. Each track moves one
// local property (position, Euler angles in degrees, scale) of the animator's object or of a
// descendant named by a child path. Clips are values: the Animator keeps its own copy.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

// How a track moves between two keys: at a constant rate, or easing out of one key and into
// the next (smoothstep).
enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    glm::vec3 value{0.0f};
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
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    float length = 0.0f;  // seconds; 0 takes the time of the latest key

    float duration() const;
};

}  // namespace engine
