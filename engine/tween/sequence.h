// Sequence: a tween made of tweens on one timeline. Nested tweens are driven by the sequence,
// not by the manager; each starts when the sequence's clock reaches it and captures its start
// values then, so a chain of moves goes on from where the previous move ended. Build it in the
// frame it is made (it is locked once it runs); it is discarded when it completes.
//
//   Tweens::Sequence().AppendInterval(delay).Append(Tweens::Rotate(t, q, 0.2f))
//       .AppendCallback([] {...});
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At `atTime` seconds from the start of the sequence.
    Sequence& Insert(float atTime, Tween tween);
    // Alongside the last tween placed (same start).
    Sequence& Join(Tween tween);
    // Extends the timeline by `seconds`.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // The Tween settings, returning the sequence so building can go on.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
};

}  // namespace engine
