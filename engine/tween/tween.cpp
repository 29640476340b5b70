/*
 * Forwards calls on a handle to the core it shares with its copies, and does nothing when the
 * handle is empty. Kill, Rewind, Play and Pause also skip killed and nested cores, since a
 * sequence drives its children itself.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine {

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (core_) {
        core_->ease = ease;
        core_->ease_param = overshootOrAmplitude;
        core_->ease_period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Locked as soon as the clock has moved, even while still waiting out the old delay.
    if (core_ && !core_->begun && core_->position == 0.0) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->on_complete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed || core_->nested) return;
    if (complete)
        core_->CompleteAndKill();
    else
        core_->MarkKilled();
}

void Tween::Rewind() {
    if (core_ && !core_->killed && !core_->nested) core_->Rewind();
}

void Tween::Play() {
    if (core_ && !core_->killed && !core_->nested) core_->playing = true;
}

void Tween::Pause() {
    if (core_ && !core_->killed && !core_->nested) core_->playing = false;
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    if (!IsActive() || core_->completed) return false;
    // A nested core's playing flag does not control it, so having begun is the test there.
    return core_->nested ? core_->begun : core_->playing;
}

float Tween::Duration() const {
    return core_ ? static_cast<float>(core_->Duration()) : 0.0f;
}

float Tween::Elapsed() const {
    if (!core_) return 0.0f;
    // Position includes the delay: at 0.3 s with a 0.5 s delay, -0.2 is clamped to 0.
    return static_cast<float>(std::clamp(core_->position - core_->delay, 0.0, core_->Duration()));
}

}  // namespace engine
