// Runtime: the frame loop. It owns the scene, the clocks, the routines, the engine timers and
// the services (tweens, physics, renderer, ...) that plug into the frame's phases. One frame:
//   Input systems, Start calls, Update calls, routines, timers, Tweens systems, Physics
//   systems, LateUpdate systems, Render systems, then freeing what was destroyed.
// The window drives Step with real frame times; tests drive it with a fixed step, so
// "advance 0.35 s" says exactly what ran.
// A runtime owns its world (engine::World): the bus, single instances, registries, random
// draws, pointer queue, screen. It is current from construction to destruction (nest them
// like scopes: destroying one that is not current stops the process, since the runtime made
// after it would hand Current() back to freed memory) and while it steps, so two runtimes
// never see each other's state; code that works on a runtime that is not current between
// frames opens a Runtime::Scope.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/system/world.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/time/timers.h"

namespace engine {

enum class FramePhase { Input, Tweens, Physics, LateUpdate, Render };

class Runtime {
  public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The calling thread's current runtime, or null when none exists.
    static Runtime* Current() { return current_; }

    // Makes `runtime` current (its world and scene too) until the scope ends.
    class Scope {
      public:
        explicit Scope(Runtime& runtime);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Runtime* previous_;
        World* previous_world_;
        Scene* previous_scene_;
    };

    World& world() { return world_; }

    Scene& scene() { return scene_; }
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    Routines& routines() { return routines_; }
    Timers& timers() { return timers_; }

    // Frames per second the game asks for (the window's pacing reads it).
    int targetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

    using SystemId = unsigned long;
    // Systems of a phase run in the order they were added; one added while its phase runs
    // runs in that phase too. Removing a system (itself or another) while a phase runs takes
    // effect at once and skips no other system.
    SystemId AddSystem(FramePhase phase, std::function<void(const FrameTime&)> system);
    void RemoveSystem(SystemId id);

    // A service of type T, made on first use as T(Runtime&) and kept in this runtime's world.
    // Services are destroyed in reverse order of creation, after the scene is torn down.
    template <class T>
    T& Service() {
        return world_.Get<T>(*this);
    }
    template <class T>
    T* FindService() {
        return world_.Find<T>();
    }

    // One frame of `deltaSeconds` unscaled seconds.
    void Step(float deltaSeconds = kDefaultStep);
    // Steps whole frames of `step` seconds until `seconds` have passed (rounded to frames).
    void Advance(float seconds, float step = kDefaultStep);
    void StepFrames(int frames, float step = kDefaultStep);

  private:
    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void(const FrameTime&)> run;
        bool removed = false;  // taken out after the running phase
    };
    void RunPhase(FramePhase phase);

    static inline thread_local Runtime* current_ = nullptr;
    World world_;  // declared before the scene: outlives it
    Runtime* previous_ = nullptr;
    World* previous_world_ = nullptr;
    Scene* previous_scene_ = nullptr;
    Scene scene_;
    FrameTime time_;
    Routines routines_;
    Timers timers_;
    std::vector<System> systems_;
    SystemId next_system_id_ = 1;
    int running_phases_ = 0;
    int target_frame_rate_ = 60;
};

}  // namespace engine
