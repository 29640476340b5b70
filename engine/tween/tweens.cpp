/*
 * Turns each factory call into a core that reads a start value and writes eased ones, then queues
 * it with the current Runtime's TweenManager. Begin captures the start from the live object; Apply
 * blends from there to an end fixed at creation. The Transform cores recheck their target in both
 * steps. With no current Runtime nothing is queued, and callers get an empty handle or a count of
 * 0.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/runtime.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine::Tweens {

namespace {

using detail::TweenCore;

TweenManager* Manager() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<TweenManager>() : nullptr;
}

template <class Core>
std::shared_ptr<Core> Start(std::shared_ptr<Core> core, Ref<Object> target) {
    // Set even when target is null: it marks the tween as bound to an object, which tells a target
    // that is gone apart from a tween that never had one. Both fields are filled before Add, so
    // the manager receives the core complete.
    core->has_target = true;
    core->target = std::move(target);
    if (TweenManager* manager = Manager()) {
        manager->Add(core);
        return core;
    }
    return nullptr;
}

// A value tween with a fixed duration.
class TimedCore : public TweenCore {
  public:
    explicit TimedCore(float duration) : duration_(std::max(0.0f, duration)) {}
    double Duration() const override { return duration_; }

  protected:
    // The cast is unchecked, so only cores whose factories take a Transform reference may call
    // this; ValueCore, whose owner can be any Object, does not. Callers must test for null.
    Transform* transform() const { return static_cast<Transform*>(target.get()); }

  private:
    double duration_;
};

template <class T>
T Mix(const T& from, const T& to, float t) {
    return from * (1.0f - t) + to * t;  // exact at both ends, unlike from + (to - from) * t
}

enum class Vec3Property { Position, LocalPosition, LocalScale };

// property_ picks the getter in Begin and the matching setter in Apply, so a new property needs a
// case in both switches.
class Vec3Core : public TimedCore {
  public:
    Vec3Core(Vec3Property property, glm::vec3 to, float duration)
        : TimedCore(duration), property_(property), to_(to) {}

  protected:
    void Begin() override {
        Transform* t = transform();
        if (!t) return;
        switch (property_) {
            case Vec3Property::Position:
                from_ = t->position();
                break;
            case Vec3Property::LocalPosition:
                from_ = t->localPosition();
                break;
            case Vec3Property::LocalScale:
                from_ = t->localScale();
                break;
        }
    }
    void Apply(float eased) override {
        Transform* t = transform();
        if (!t) return;
        const glm::vec3 value = Mix(from_, to_, eased);
        switch (property_) {
            case Vec3Property::Position:
                t->SetPosition(value);
                break;
            case Vec3Property::LocalPosition:
                t->SetLocalPosition(value);
                break;
            case Vec3Property::LocalScale:
                t->SetLocalScale(value);
                break;
        }
    }

  private:
    Vec3Property property_;
    glm::vec3 from_{0.0f};
    glm::vec3 to_;
};

// Shortest-way spherical interpolation; t beyond [0, 1] extrapolates along the same arc.
glm::quat Slerp(const glm::quat& a, glm::quat b, float t) {
    float cosine = glm::dot(a, b);
    // A quaternion and its negation are the same rotation; flipping b when the dot product is
    // negative picks the shorter of the two arcs.
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    // Nearly equal rotations bring sine close to 0 and would spoil the division below, so they get
    // a normalized linear blend. This also catches a cosine rounded above 1, for which acos gives
    // NaN.
    if (cosine > 0.9995f) return glm::normalize(a * (1.0f - t) + b * t);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return glm::normalize(a * (std::sin((1.0f - t) * angle) / sine) +
                          b * (std::sin(t * angle) / sine));
}

class RotateCore : public TimedCore {
  public:
    RotateCore(bool local, glm::quat to, float duration)
        : TimedCore(duration), local_(local), to_(glm::normalize(to)) {}

  protected:
    void Begin() override {
        if (Transform* t = transform()) from_ = local_ ? t->localRotation() : t->rotation();
    }
    void Apply(float eased) override {
        Transform* t = transform();
        if (!t) return;
        // The ends bypass Slerp, so the tween lands on to_ itself, not on a rounded or
        // sign-flipped equivalent.
        const glm::quat value = eased == 0.0f   ? from_
                                : eased == 1.0f ? to_
                                                : Slerp(from_, to_, eased);
        if (local_)
            t->SetLocalRotation(value);
        else
            t->SetRotation(value);
    }

  private:
    bool local_;
    glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to_;
};

// Without a getter the value starts from T{}, 0 for a float; without a setter the tween runs its
// time and writes nothing.
template <class T>
class ValueCore : public TimedCore {
  public:
    ValueCore(std::function<T()> get, std::function<void(const T&)> set, T to, float duration)
        : TimedCore(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

  protected:
    void Begin() override {
        if (get_) from_ = get_();
    }
    void Apply(float eased) override {
        if (set_) set_(Mix(from_, to_, eased));
    }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

class PunchScaleCore : public TimedCore {
  public:
    // vibrato is per second: 10 over 0.5 s gives 5 swings. At least one swing is kept, so Offset
    // never divides by 0.
    PunchScaleCore(glm::vec3 punch, float duration, int vibrato, float elasticity)
        : TimedCore(duration),
          punch_(punch),
          swings_(std::max(1, static_cast<int>(std::lround(vibrato * std::max(0.0f, duration))))),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

  protected:
    void Begin() override {
        if (Transform* t = transform()) from_ = t->localScale();
    }
    void Apply(float eased) override {
        // Computed from the captured scale, not the current one, so offsets do not pile up from
        // frame to frame.
        if (Transform* t = transform()) t->SetLocalScale(from_ + Offset(eased));
    }
    Ease DefaultEase() const override { return Ease::Linear; }

  private:
    // Swing k (0-based) of n reaches (n - k) / n of the punch, outward on even k and back past
    // the start (times elasticity) on odd k; each is half a sine wave, so the curve is
    // continuous and is 0 at both ends.
    glm::vec3 Offset(float u) const {
        // Returning 0 outright gives the exact start scale at the end, where the float sine of pi
        // is not quite 0, and also covers eased values outside the range.
        if (u <= 0.0f || u >= 1.0f) return glm::vec3(0.0f);
        const float x = u * static_cast<float>(swings_);
        // Rounding can lift x to swings_ when u is just under 1; the cap keeps k on the last
        // swing.
        const int k = std::min(static_cast<int>(x), swings_ - 1);
        const float phase = x - static_cast<float>(k);
        const float amplitude = static_cast<float>(swings_ - k) / static_cast<float>(swings_);
        const float side = k % 2 == 0 ? 1.0f : -elasticity_;
        // With 5 swings and u = 0.3, x is 1.5: swing 1 at phase 0.5 with amplitude 4/5, so the
        // offset is -0.8 * elasticity_ * punch_.
        return punch_ * (amplitude * side * std::sin(std::numbers::pi_v<float> * phase));
    }

    glm::vec3 punch_;
    int swings_;
    float elasticity_;
    glm::vec3 from_{1.0f};
};

// Going through a quaternion drops whole turns: from no rotation, 270 degrees about one axis is
// reached as 90 the other way, and 360 does not move.
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

Tween Wrap(std::shared_ptr<TweenCore> core) {
    return Tween(std::move(core));
}

}  // namespace

Tween Move(Ref<Transform> target, glm::vec3 worldTarget, float duration) {
    return Wrap(
        Start(std::make_shared<Vec3Core>(Vec3Property::Position, worldTarget, duration), target));
}

Tween LocalMove(Ref<Transform> target, glm::vec3 localTarget, float duration) {
    return Wrap(Start(
        std::make_shared<Vec3Core>(Vec3Property::LocalPosition, localTarget, duration), target));
}

Tween Rotate(Ref<Transform> target, glm::quat worldTarget, float duration) {
    return Wrap(Start(std::make_shared<RotateCore>(false, worldTarget, duration), target));
}

Tween Rotate(Ref<Transform> target, glm::vec3 worldEulerDegrees, float duration) {
    return Rotate(std::move(target), FromEulerDegrees(worldEulerDegrees), duration);
}

Tween LocalRotate(Ref<Transform> target, glm::quat localTarget, float duration) {
    return Wrap(Start(std::make_shared<RotateCore>(true, localTarget, duration), target));
}

Tween LocalRotate(Ref<Transform> target, glm::vec3 localEulerDegrees, float duration) {
    return LocalRotate(std::move(target), FromEulerDegrees(localEulerDegrees), duration);
}

Tween Scale(Ref<Transform> target, glm::vec3 to, float duration) {
    return Wrap(Start(std::make_shared<Vec3Core>(Vec3Property::LocalScale, to, duration), target));
}

Tween Scale(Ref<Transform> target, float uniform, float duration) {
    return Scale(std::move(target), glm::vec3(uniform), duration);
}

Tween Float(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
            float duration) {
    // ValueCore's setter takes a const reference, so set is wrapped. An empty set must leave
    // setter empty: a lambda around it would pass ValueCore's check and throw
    // std::bad_function_call when run.
    std::function<void(const float&)> setter;
    if (set) setter = [set = std::move(set)](const float& v) { set(v); };
    return Wrap(
        Start(std::make_shared<ValueCore<float>>(std::move(get), std::move(setter), to, duration),
              std::move(owner)));
}

Tween Color(Ref<Object> owner, std::function<glm::vec4()> get,
            std::function<void(const glm::vec4&)> set, glm::vec4 to, float duration) {
    return Wrap(
        Start(std::make_shared<ValueCore<glm::vec4>>(std::move(get), std::move(set), to, duration),
              std::move(owner)));
}

Tween PunchScale(Ref<Transform> target, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    return Wrap(
        Start(std::make_shared<PunchScaleCore>(punch, duration, vibrato, elasticity), target));
}

// Bypasses Start so that no target is attached and the call depends on no owner.
Tween DelayedCall(float delay, std::function<void()> callback) {
    auto core = detail::MakeCallbackCore(delay, std::move(callback));
    core->unscaled = true;
    TweenManager* manager = Manager();
    if (!manager) return {};
    manager->Add(core);
    return Tween(core);
}

// Goes through Start, so a null owner is not the same as the overload without one: the owner
// counts as gone and the callback is not called.
Tween DelayedCall(float delay, std::function<void()> callback, Ref<Object> owner) {
    auto core = detail::MakeCallbackCore(delay, std::move(callback));
    core->unscaled = true;
    return Wrap(Start(core, std::move(owner)));
}

// The function shares its name with the class, so inside this namespace the type has to be written
// engine::Sequence.
engine::Sequence Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager* manager = Manager();
    if (!manager) return {};
    manager->Add(core);
    return engine::Sequence(core);
}

engine::Sequence Sequence(Ref<Object> owner) {
    return engine::Sequence(Start(std::make_shared<detail::SequenceCore>(), std::move(owner)));
}

int KillAll(bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillAll(complete) : 0;
}

int KillTweensOf(const Object* object, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillTweensOf(object, complete) : 0;
}

int RewindTweensOf(const Object* object) {
    TweenManager* manager = Manager();
    return manager ? manager->RewindTweensOf(object) : 0;
}

int ActiveCount() {
    TweenManager* manager = Manager();
    return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine::Tweens
