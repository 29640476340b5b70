#include "engine/time/runtime.h"

#include <algorithm>
#include <cmath>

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
    {
        Scope self(*this);  // teardown talks to this world, whatever is current
        // Components may talk to services while they are torn down, so the scene goes first.
        routines_.Clear();
        scene_.Clear();
        timers_.Clear();
        systems_.clear();
        world_.Clear();
    }
    if (current_ == this) {
        Scene::SetActive(previous_scene_);
        World::SetCurrent(previous_world_);
        current_ = previous_;
    }
}

Runtime::SystemId Runtime::AddSystem(FramePhase phase,
                                     std::function<void(const FrameTime&)> system) {
    SystemId id = next_system_id_++;
    systems_.push_back({id, phase, std::move(system)});
    return id;
}

void Runtime::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void Runtime::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) {
            auto run = systems_[i].run;  // a system may remove itself
            run(time_);
        }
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
