#include "engine/time/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

Runtime::Scope::Scope(Runtime& runtime)
    : previous_(std::exchange(current_, &runtime)),
      previous_world_(World::SetCurrent(&runtime.world_)),
      previous_scene_(Scene::Active()) {
    Scene::SetActive(&runtime.scene_);
}

Runtime::Scope::~Scope() {
    Scene::SetActive(previous_scene_);
    World::SetCurrent(previous_world_);
    current_ = previous_;
}

Runtime::Runtime()
    : world_(&World::Current()),
      previous_(current_),
      previous_world_(World::SetCurrent(&world_)),
      previous_scene_(Scene::Active()) {
    current_ = this;
    Scene::SetActive(&scene_);
}

Runtime::~Runtime() {
    if (current_ != this) {
        // A runtime made after this one is still alive (or a scope of another is open): when
        // it ends it would make this freed runtime current again.
        std::fputs("engine::Runtime destroyed while another runtime made after it is current; "
                   "runtimes nest like scopes\n",
                   stderr);
        std::abort();
    }
    {
        Scope self(*this);  // teardown talks to this world, whatever is current
        // Components may talk to services while they are torn down, so the scene goes first.
        routines_.Clear();
        scene_.Clear();
        timers_.Clear();
        systems_.clear();
        world_.Clear();
    }
    Scene::SetActive(previous_scene_);
    World::SetCurrent(previous_world_);
    current_ = previous_;
}

Runtime::SystemId Runtime::AddSystem(FramePhase phase,
                                     std::function<void(const FrameTime&)> system) {
    SystemId id = next_system_id_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    for (System& s : systems_)
        if (s.id == id) s.removed = true;
    // While a phase runs its loop walks the list by index: erasing now would skip the next.
    if (running_phases_ == 0) std::erase_if(systems_, [](const System& s) { return s.removed; });
}

void Runtime::RunPhase(FramePhase phase) {
    ++running_phases_;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase && !systems_[i].removed) {
            auto run = systems_[i].run;  // adding a system may move the list
            run(time_);
        }
    if (--running_phases_ == 0)
        std::erase_if(systems_, [](const System& s) { return s.removed; });
}

void Runtime::Step(float deltaSeconds) {
    Scope self(*this);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaSeconds;
    time_.unscaledTime += deltaSeconds;
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;

    RunPhase(FramePhase::Input);
    scene_.RunStarts();
    scene_.RunUpdates();
    routines_.Step(time_.deltaTime, time_.frameCount);
    timers_.Step(time_.deltaTime, time_.unscaledDeltaTime);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    scene_.FreeDestroyed();
}

void Runtime::Advance(float seconds, float step) {
    int frames = static_cast<int>(std::lround(seconds / step));
    StepFrames(frames, step);
}

void Runtime::StepFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) Step(step);
}

}  // namespace engine
