// AnimatorController: the table an Animator runs, as plain data: named states that play a clip
// (once, holding the last pose, or looping), transitions between them fired by triggers or by
// the end of a clip, and the state to start in. Built by code or from assets; the Animator keeps
// its own copy.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;  // may be empty: the state holds the rest pose
    bool loop = false;
    float speed = 1.0f;  // clip seconds per second
};

struct AnimatorTransition {
    std::string from;       // a state's name; empty for any state
    std::string to;         // a state's name
    std::string trigger;    // empty: taken when `from` (not looping) has played its clip to the end
    float duration = 0.0f;  // seconds of cross-fade from the pose of the moment
    // For any-state transitions: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
};

}  // namespace engine
