// SequenceCore: the state behind a Sequence handle, internal to engine/tween. It holds its
// nested tweens on a timeline (start second each) and drives them itself, in order of start,
// so a step that starts where the previous one ended sees that one's end values.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
  public:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween;
    };

    double Duration() const override;
    // Places `tween` at `start` seconds; false when it cannot be nested (already running,
    // nested elsewhere, killed, or containing this sequence).
    bool Insert(double start, std::shared_ptr<TweenCore> tween);
    bool CanChange() const { return !begun && !killed; }

    void MarkKilled() override;
    bool TargetGone() const override;
    bool IsOf(const Object* object) const override;
    bool Contains(const TweenCore* other) const override;

    double last_insert = 0.0;   // where Join places the next tween
    double interval_end = 0.0;  // end of the last AppendInterval

  protected:
    bool Seek(double bodyTime, bool atEnd, bool callbacks) override;
    void RestoreStart() override;

  private:
    std::vector<Entry> entries_;  // ordered by start; equal starts keep insertion order
};

}  // namespace engine::detail
