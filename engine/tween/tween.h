// Tween: a cheap, copyable handle to one running tween (or sequence, or delayed call). The
// state is shared with the TweenManager, which keeps the tween running whether or not any
// handle is kept. A default-constructed handle is empty, and every call on an empty or a
// finished tween does nothing. Tweens are made by the factories in engine/tween/tweens.h.
//
//   Tweens::Move(block->transform(), target, 0.4f).SetEase(Ease::OutBack).OnComplete([] {...});
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Settings, chainable. The ease applies to the value tweens; a sequence runs its timeline
    // linearly. A delay set after the tween has begun has no effect.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kEaseDefaultParam, float period = 0.0f);
    Tween& SetDelay(float seconds);
    // true: run on unscaled time (ignoring the time scale); false: scaled time.
    Tween& SetUpdate(bool unscaledTime);
    // Called once when the tween reaches its end (also on Complete and Kill(true)); never
    // called when it is killed without completing or when its target has gone.
    Tween& OnComplete(std::function<void()> callback);

    // Control. On a tween nested in a sequence these do nothing: control the sequence.
    // Kill: out of play where it stands; with `complete` it first jumps to its end and calls
    // OnComplete (nested callbacks of a sequence are skipped).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Back to the start values (and the start of the delay), paused; Play runs it again.
    void Rewind();
    void Play();
    void Pause();

    // Running or paused, not yet killed or finished.
    bool IsActive() const;
    // Active, not paused and not yet at its end.
    bool IsPlaying() const;
    // Seconds of the body (delay excluded), and seconds of it elapsed.
    float Duration() const;
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
