// TweenCore: the shared state behind Tween handles, internal to engine/tween (game code uses
// Tween, Sequence and the Tweens factories). The TweenManager owns every top-level core and
// drives it from the Tweens phase; a core nested in a sequence is driven by that sequence.
// A core lives while the manager or any handle holds it; once killed it never runs again.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"

namespace engine::detail {

// Slack on the clock so a 0.5 s tween stepped at 1/60 s ends in its 30th frame.
inline constexpr double kTweenEpsilon = 1e-5;

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Body length in seconds, without the delay.
    virtual double Duration() const = 0;
    double Total() const { return delay + Duration(); }

    // Moves the clock to `time` seconds (delay included, clamped to the tween), capturing the
    // start values when the body is first reached and applying the values; fires OnComplete on
    // reaching the end when `callbacks`. False when a target has gone: stop without callbacks.
    bool GoTo(double time, bool callbacks);
    // Jumps to the end (capturing start values first if needed), skipping nested callbacks,
    // then fires its own OnComplete unless it had already completed, and kills it.
    void CompleteAndKill();
    // Back to the start values and the start of the delay, paused. Start values stay captured.
    void Rewind();
    // Out of play, without callbacks (nested tweens with it).
    virtual void MarkKilled() {
        killed = true;
        ++epoch;
    }

    // Whether this tween (or, for a sequence, anything still ahead in it) has lost its target.
    virtual bool TargetGone() const { return has_target && target.IsGone(); }
    // Whether it works on `object` (its target or owner, or for a sequence a nested tween's).
    virtual bool IsOf(const Object* object) const {
        return has_target && object && target.get() == object;
    }
    // Whether `other` is this core or nested in it.
    virtual bool Contains(const TweenCore* other) const { return other == this; }

    // Settings.
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    float ease_param = kEaseDefaultParam;
    float ease_period = 0.0f;
    bool unscaled = false;
    std::function<void()> on_complete;
    bool has_target = false;  // a target or owner was given; it is checked for being gone
    Ref<Object> target;

    // State.
    double position = 0.0;  // seconds since the start, delay included
    bool begun = false;     // start values captured
    bool completed = false;
    bool playing = true;
    bool killed = false;
    bool nested = false;  // driven by a sequence
    unsigned epoch = 0;   // bumped by kill and rewind, so a pass in progress can tell

  protected:
    // Captures start values.
    virtual void Begin() {}
    // Shows the tween at `bodyTime` seconds into its body; `atEnd` exactly at its end.
    virtual bool Seek(double bodyTime, bool atEnd, bool callbacks);
    // Shows the tween at eased progress `eased` (0 start, 1 end, beyond for overshoots).
    virtual void Apply(float /*eased*/) {}
    // Puts the start values back (only called once begun).
    virtual void RestoreStart() { Apply(0.0f); }
    // The ease that Unset stands for on this kind of tween.
    virtual Ease DefaultEase() const { return kDefaultEase; }

    friend class SequenceCore;
};

// A tween with no values: waits `seconds`, then its OnComplete (`callback`) runs. Sequence
// callbacks and delayed calls are made of it.
std::shared_ptr<TweenCore> MakeCallbackCore(float seconds, std::function<void()> callback);

}  // namespace engine::detail
