// Tweens: the factories of the game's tweens, run by the current Runtime's TweenManager.
// Every factory starts its tween at once; it begins on the next Tweens phase (after its delay)
// and captures its start values then. A tween whose target or owner is gone (null, or
// destroyed this frame) stops without calling back. Without a current Runtime they return an
// empty handle. Durations in seconds, on scaled time unless SetUpdate(true).
//
//   Tweens::DelayedCall(0.5f, [this] { Close(); }, this);
//   Tweens::Scale(lock, 0.0f, 0.2f);
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

// World position, local position.
Tween Move(Ref<Transform> target, glm::vec3 worldTarget, float duration);
Tween LocalMove(Ref<Transform> target, glm::vec3 localTarget, float duration);
// World or local rotation, the shortest way from the rotation the tween starts with. The
// vec3 forms take Euler angles in degrees.
Tween Rotate(Ref<Transform> target, glm::quat worldTarget, float duration);
Tween Rotate(Ref<Transform> target, glm::vec3 worldEulerDegrees, float duration);
Tween LocalRotate(Ref<Transform> target, glm::quat localTarget, float duration);
Tween LocalRotate(Ref<Transform> target, glm::vec3 localEulerDegrees, float duration);
// Local scale.
Tween Scale(Ref<Transform> target, glm::vec3 to, float duration);
Tween Scale(Ref<Transform> target, float uniform, float duration);
// Any value reached through a getter and a setter; the tween lives only while `owner` does.
Tween Float(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
            float duration);
Tween Color(Ref<Object> owner, std::function<glm::vec4()> get,
            std::function<void(const glm::vec4&)> set, glm::vec4 to, float duration);
// Swings the local scale out by `punch` and back, `vibrato` swings a second, each weaker
// than the last, coming back past the start by `elasticity` (0 to 1) of the swing out; ends
// exactly on the start scale. Its curve is its own: Unset here means linear time.
Tween PunchScale(Ref<Transform> target, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
// Calls `callback` after `delay` seconds of unscaled time (SetUpdate(false) for scaled time).
// With an owner, nothing is called once the owner is gone.
Tween DelayedCall(float delay, std::function<void()> callback);
Tween DelayedCall(float delay, std::function<void()> callback, Ref<Object> owner);
// An empty sequence to fill in this frame. With an owner it stops once the owner is gone.
engine::Sequence Sequence();
engine::Sequence Sequence(Ref<Object> owner);

// Kill every tween, or every tween working on `object` (as target or owner, nested in a
// sequence included); with `complete` they jump to their ends and call OnComplete first.
// Return how many top-level tweens (sequences count once) were hit.
int KillAll(bool complete = false);
int KillTweensOf(const Object* object, bool complete = false);
// Rewinds (delays included) and pauses every tween working on `object`.
int RewindTweensOf(const Object* object);
// Running or paused top-level tweens.
int ActiveCount();

}  // namespace engine::Tweens
