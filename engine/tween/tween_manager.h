// TweenManager: the Runtime service that runs every top-level tween from the frame's Tweens
// phase (runtime.Service<TweenManager>(); the Tweens factories find it through
// Runtime::Current()). It holds the tweens until they complete or are killed; tweens added
// during a pass first run in the next one. Destroyed with its Runtime, killing what is left.
#pragma once

#include <memory>
#include <vector>

#include "engine/time/runtime.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenManager {
  public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // One pass: advances every playing top-level tween by the frame's scaled or unscaled delta.
    void Update(const FrameTime& time);

    // Kill (with `complete`: complete first) every tween, or every tween working on `object`
    // (as target or owner, or nested in a sequence). Return how many were hit.
    int KillAll(bool complete = false);
    int KillTweensOf(const Object* object, bool complete = false);
    // Rewinds (and pauses) every tween working on `object`.
    int RewindTweensOf(const Object* object);
    // Top-level tweens not yet killed, paused ones included.
    int ActiveCount() const;

  private:
    void Compact();
    template <class F>
    int ForEachActive(const Object* object, bool all, F&& action);

    Runtime& runtime_;
    Runtime::SystemId system_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int busy_ = 0;  // passes in progress; the list is compacted only outside them
};

}  // namespace engine
