// Routine: a frame-stepped coroutine owned by a component. It runs at once up to its first
// co_await, then resumes from the frame loop. `co_await NextFrame{}` waits one frame;
// `co_await WaitSeconds{s}` waits s seconds of scaled time. A routine whose owner is gone or
// inactive is dropped without resuming. An exception thrown by a routine leaves the call that
// ran that step (StartRoutine, or the frame that resumed it) once the step is over.
//
//   Routine LevelStart() { SetState(A); co_await NextFrame{}; SetState(B); }
//   StartRoutine(this, LevelStart());
#pragma once

#include <coroutine>
#include <exception>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Routine {
  public:
    struct promise_type {
        float wait_seconds = 0.0f;  // scaled seconds still to wait; 0 means next frame
        std::exception_ptr error;   // thrown by the body; rethrown where it was resumed
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    bool done() const { return !handle_ || handle_.done(); }

  private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait_seconds = 0.0f;
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait_seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// The running routines of one Runtime.
class Routines {
  public:
    void Start(Component* owner, Routine routine, long frame);
    // Resumes every routine that is due. Called once per frame.
    void Step(float scaledDelta, long frame);
    // Stops every routine of `owner`; safe from inside a routine.
    void StopAll(const Component* owner);
    void Clear() { running_.clear(); }
    size_t count() const { return running_.size(); }

  private:
    struct Running {
        Ref<Component> owner;
        Routine routine;
        long started_frame;    // its first wait ends no earlier than the next frame
        bool stopped = false;  // dropped at the end of the next step, never mid-resume
    };
    std::vector<Running> running_;
};

// Starts a routine on the current Runtime, owned by `owner`.
void StartRoutine(Component* owner, Routine routine);

}  // namespace engine
