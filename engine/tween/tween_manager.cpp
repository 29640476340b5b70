#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    system_ = runtime_.AddSystem(FramePhase::Tweens, [this](const FrameTime& t) { Update(t); });
}

TweenManager::~TweenManager() {
    runtime_.RemoveSystem(system_);
    for (auto& t : tweens_)
        if (!t->killed) t->MarkKilled();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(const FrameTime& time) {
    ++busy_;
    // Callbacks may add tweens (they wait for the next pass) and kill any; nothing is removed
    // from the list until the pass is over, so the raw pointers stay valid.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested) continue;
        if (t->TargetGone()) {  // paused ones too, so a rewound tween goes with its target
            t->MarkKilled();
            continue;
        }
        if (!t->playing) continue;
        const double delta = t->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (!t->GoTo(t->position + delta, true)) {
            t->MarkKilled();
            continue;
        }
        if (t->completed && !t->killed) t->MarkKilled();  // done: discarded
    }
    --busy_;
    Compact();
}

void TweenManager::Compact() {
    if (busy_ == 0) std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

template <class F>
int TweenManager::ForEachActive(const Object* object, bool all, F&& action) {
    ++busy_;
    int hits = 0;
    // By index over what is there now: completing may add tweens, which are left alone.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->killed || t->nested || !(all || t->IsOf(object))) continue;
        action(*t);
        ++hits;
    }
    --busy_;
    Compact();
    return hits;
}

int TweenManager::KillAll(bool complete) {
    return ForEachActive(nullptr, true, [&](detail::TweenCore& t) {
        if (complete)
            t.CompleteAndKill();
        else
            t.MarkKilled();
    });
}

int TweenManager::KillTweensOf(const Object* object, bool complete) {
    if (!object) return 0;
    return ForEachActive(object, false, [&](detail::TweenCore& t) {
        if (complete)
            t.CompleteAndKill();
        else
            t.MarkKilled();
    });
}

int TweenManager::RewindTweensOf(const Object* object) {
    if (!object) return 0;
    return ForEachActive(object, false, [](detail::TweenCore& t) { t.Rewind(); });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace engine
