/*
 * Owns coroutine handles and resumes the due ones once per frame. Start queues a routine that has
 * already run to its first wait, and Step erases stopped or finished entries only after its loop,
 * so indexes hold while bodies start or stop routines.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/time/runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old coroutine frame is destroyed first, or it would leak when erase_if shifts
        // entries down.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routines::Start(Component* owner, Routine routine, long frame) {
    // Finished without waiting, so nothing is queued and an error goes straight to the caller.
    if (routine.done()) {
        if (routine.handle_ && routine.handle_.promise().error)
            std::rethrow_exception(routine.handle_.promise().error);
        return;
    }
    running_.push_back({Ref<Component>(owner), std::move(routine), frame});
}

void Routines::Step(float scaledDelta, long frame) {
    // Index loop over a fixed count: routines started while stepping wait for the next frame.
    std::exception_ptr error;
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = running_[i];
        // A routine started during frame 5 is first considered in frame 6.
        if (r.stopped || r.started_frame >= frame) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) {
            r.stopped = true;
            continue;
        }
        auto handle = r.routine.handle_;
        float& wait = handle.promise().wait_seconds;
        if (wait > 0.0f) {
            wait -= scaledDelta;
            // The tolerance keeps float rounding from costing an extra frame.
            if (wait > 1e-6f) continue;
        }
        handle.resume();  // may start routines: running_ may grow, so no reference kept
        // Keeps the first error, so the remaining routines still get their step.
        if (handle.promise().error && !error) error = handle.promise().error;
    }
    std::erase_if(running_, [](const Running& r) { return r.stopped || r.routine.done(); });
    if (error) std::rethrow_exception(error);
}

void Routines::StopAll(const Component* owner) {
    for (Running& r : running_)
        if (r.owner.get() == owner) r.stopped = true;
}

void StartRoutine(Component* owner, Routine routine) {
    Runtime* runtime = Runtime::Current();
    runtime->routines().Start(owner, std::move(routine), runtime->time().frameCount);
}

}  // namespace engine
