/*
 * Builds a timeline of child tweens and plays it. The Sequence calls place children through
 * SequenceCore::Insert, except AppendInterval, which only moves interval_end. Once the sequence
 * has begun, both routes leave the timeline as it is. During playback GoTo calls Seek, which gives
 * each child its local time in order of start.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/tween/sequence_core.h"

namespace engine {

namespace detail {

double SequenceCore::Duration() const {
    // The later of the two wins: an interval ending at 1.0 s outlasts a child that starts at 0.5 s
    // and takes 0.3 s.
    double end = interval_end;
    for (const Entry& e : entries_) end = std::max(end, e.start + e.tween->Total());
    return end;
}

bool SequenceCore::Insert(double start, std::shared_ptr<TweenCore> tween) {
    // The Contains test keeps the sequence out of its own tree, where Duration and the other
    // recursive walks would never return.
    if (!CanChange() || !tween || tween->nested || tween->killed || tween->begun ||
        tween->position > 0.0 || tween->Contains(this))
        return false;
    tween->nested = true;
    start = std::max(0.0, start);
    // Finds the first later start, so a child added at 0.5 s goes after those already at 0.5 s.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                               [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(at, Entry{start, std::move(tween)});
    last_insert = start;
    return true;
}

void SequenceCore::MarkKilled() {
    TweenCore::MarkKilled();
    for (Entry& e : entries_)
        if (!e.tween->killed) e.tween->MarkKilled();
}

bool SequenceCore::TargetGone() const {
    if (TweenCore::TargetGone()) return true;
    // A finished child no longer needs its target, so losing that target does not stop the rest.
    for (const Entry& e : entries_)
        if (!e.tween->completed && e.tween->TargetGone()) return true;
    return false;
}

bool SequenceCore::IsOf(const Object* object) const {
    if (TweenCore::IsOf(object)) return true;
    for (const Entry& e : entries_)
        if (e.tween->IsOf(object)) return true;
    return false;
}

bool SequenceCore::Contains(const TweenCore* other) const {
    if (other == this) return true;
    for (const Entry& e : entries_)
        if (e.tween->Contains(other)) return true;
    return false;
}

bool SequenceCore::Seek(double bodyTime, bool atEnd, bool callbacks) {
    const unsigned start_epoch = epoch;
    for (size_t i = 0; i < entries_.size(); ++i) {
        TweenCore* child = entries_[i].tween.get();
        // Negative for a child not reached yet: 0.3 - 0.5 = -0.2, which GoTo leaves unstarted. At
        // the end each child gets its own total, so rounding cannot leave one short.
        const double local = atEnd ? child->Total() : bodyTime - entries_[i].start;
        if (!child->GoTo(local, callbacks)) return false;
        if (epoch != start_epoch) return true;  // a callback killed or rewound the sequence
    }
    return true;
}

void SequenceCore::RestoreStart() {
    // Latest first, so the earliest step's start values are the ones left standing.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->tween->Rewind();
}

}  // namespace detail

namespace {
// Unchecked cast: a Sequence must be built on a SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (core_) AsSequence(core_)->Insert(core_->Duration(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    if (core_) AsSequence(core_)->Insert(atTime, tween.core());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (core_) AsSequence(core_)->Insert(AsSequence(core_)->last_insert, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The interval counts from the current end, and a negative one adds nothing.
    if (core_ && AsSequence(core_)->CanChange())
        AsSequence(core_)->interval_end = core_->Duration() + std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback takes no time, so the next Append gets the same start and runs after it.
    if (core_)
        AsSequence(core_)->Insert(core_->Duration(),
                                  detail::MakeCallbackCore(0.0f, std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (core_)
        AsSequence(core_)->Insert(atTime, detail::MakeCallbackCore(0.0f, std::move(callback)));
    return *this;
}

}  // namespace engine
