/*
 * Runs the clock shared by all tweens. GoTo waits out the delay, captures start values once, shows
 * the values through Seek and fires OnComplete at the end. Kill and rewind raise epoch, which lets
 * a GoTo or Seek interrupted by a callback notice and stop.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>

namespace engine::detail {

namespace {
class CallbackCore : public TweenCore {
  public:
    explicit CallbackCore(double seconds) : seconds_(seconds) {}
    double Duration() const override { return seconds_; }

  private:
    double seconds_;
};
}  // namespace

std::shared_ptr<TweenCore> MakeCallbackCore(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<CallbackCore>(std::max(0.0f, seconds));
    core->on_complete = std::move(callback);
    return core;
}

bool TweenCore::GoTo(double time, bool callbacks) {
    const double total = Total();
    position = std::clamp(time, 0.0, total);
    // Uses the raw time, not the clamped position: a child at -0.2 s has position 0 but must not
    // begin yet.
    const double body = time - delay;
    if (body < -kTweenEpsilon) return true;  // waiting out the delay, or not reached yet
    const double duration = Duration();
    const bool at_end = body >= duration - kTweenEpsilon;
    if (completed && at_end) return true;  // done: never re-apply over later tweens
    if (has_target && target.IsGone()) return false;
    if (!begun) {
        begun = true;
        Begin();
    }
    const unsigned start_epoch = epoch;
    if (!Seek(at_end ? duration : std::max(body, 0.0), at_end, callbacks)) return false;
    // A nested callback may have killed or rewound this tween during Seek; going on would mark it
    // completed regardless.
    if (epoch != start_epoch || !at_end) return true;
    completed = true;
    if (callbacks && on_complete) {
        auto callback = on_complete;  // the callback may replace or drop its own handle
        callback();
    }
    return true;
}

bool TweenCore::Seek(double bodyTime, bool atEnd, bool /*callbacks*/) {
    float eased = 1.0f;
    if (!atEnd) {
        const double duration = Duration();
        // A body without length counts as finished, which avoids dividing by zero.
        const float t = duration > 0.0 ? static_cast<float>(bodyTime / duration) : 1.0f;
        eased =
            EvaluateEase(ease == Ease::Unset ? DefaultEase() : ease, t, ease_param, ease_period);
    }
    Apply(eased);
    return true;
}

void TweenCore::CompleteAndKill() {
    if (killed) return;
    const bool was_completed = completed;
    // Makes a GoTo already running further up the stack give up, so OnComplete is not fired a
    // second time there.
    ++epoch;
    const bool alive = GoTo(Total(), false);
    MarkKilled();
    if (alive && !was_completed && on_complete) {
        auto callback = on_complete;
        callback();
    }
}

void TweenCore::Rewind() {
    ++epoch;
    // Before Begin there are no captured values to put back.
    if (begun) RestoreStart();
    position = 0.0;
    completed = false;
    playing = false;
}

}  // namespace engine::detail
