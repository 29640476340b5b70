// Runtime: the frame loop. It owns the scene, the clocks, the routines, the engine timers and
// the services (tweens, physics, renderer, ...) that plug into the frame's phases. One frame:
//   Input systems, Start calls, Update calls, routines, timers, Tweens systems, Physics
//   systems, LateUpdate systems, Render systems, then freeing what was destroyed.
// The window drives Step with real frame times; tests drive it with a fixed step, so
// "advance 0.35 s" says exactly what ran. At most one Runtime is current at a time.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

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

    // The current runtime, or null when none exists.
    static Runtime* Current() { return current_; }

    Scene& scene() { return scene_; }
    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    Routines& routines() { return routines_; }
    Timers& timers() { return timers_; }

    // Frames per second the game asks for (the window's pacing reads it).
    int targetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

    using SystemId = unsigned long;
    SystemId AddSystem(FramePhase phase, std::function<void(const FrameTime&)> system);
    void RemoveSystem(SystemId id);

    // A service of type T, made on first use as T(Runtime&) and owned by this runtime.
    // Services are destroyed in reverse order of creation, after the scene is torn down.
    template <class T>
    T& Service() {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.object.get());
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        services_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* FindService() {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.object.get());
        return nullptr;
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
    };
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    void RunPhase(FramePhase phase);

    static inline Runtime* current_ = nullptr;
    Runtime* previous_ = nullptr;
    Scene* previous_scene_ = nullptr;
    std::vector<ServiceEntry> services_;  // declared before the scene: outlives it
    Scene scene_;
    FrameTime time_;
    Routines routines_;
    Timers timers_;
    std::vector<System> systems_;
    SystemId next_system_id_ = 1;
    int target_frame_rate_ = 60;
};

}  // namespace engine
