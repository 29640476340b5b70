// Animator: plays an AnimatorController on its object. It starts in the default state when it
// first wakes (or when given a controller) and keeps its state while disabled. Triggers are
// Unity-like: SetTrigger sets one until a transition consumes it or ResetTrigger clears it, so a
// trigger that has no transition from the current state waits for a state that has one.
// Transitions are taken in Update, at most one per frame (any-state ones first, then those from
// the current state, in table order), and time advances on the scaled clock.
//
// It writes every property that some clip of the controller animates: the current state's value,
// or the rest value (the property's value when the animator bound it) where the state has no
// track for it. Once a state's pose stops changing (a finished one-shot clip, a clipless state)
// it stops writing until the next state change, so code and physics may move the object again.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Transform;

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(AnimatorController controller) : controller_(std::move(controller)) {}

    // Replaces the table (bad entries are logged and left out) and enters its default state.
    // Properties already bound keep their rest values.
    void SetController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    // Unknown trigger names (no transition uses them) are logged and ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Name of the current state; empty without states.
    const std::string& currentState() const;
    bool IsInState(const std::string& name) const { return currentState() == name; }
    // Clip seconds played in the current state (past the clip's end for a held one-shot).
    float stateTime() const { return time_; }
    // Jumps to a state at once, `startSeconds` of clip time into it (0: its start), with no
    // cross-fade, and shows that pose. False (and nothing changes) for an unknown name.
    bool Play(const std::string& stateName, float startSeconds = 0.0f);

    // Whether time runs on the unscaled clock instead of the scaled one.
    void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    // A factor on every state's own speed (1: as recorded), kept across state changes.
    void SetSpeed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Binding {
        std::string path;
        AnimatedProperty property;  // LocalRotation tracks bind as LocalEulerAngles
        Ref<Transform> target;
        bool bound = false;  // rest value captured
        glm::vec3 restValue{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 fromValue{0.0f};  // the pose a cross-fade starts from
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Load();
    void Enter(int state, float fadeSeconds);
    bool TakeTriggeredTransition();
    void TakeExitTransition();
    void Evaluate();
    Transform* Resolve(Binding& binding);
    int FindState(const std::string& name) const;

    AnimatorController controller_;
    std::vector<Binding> bindings_;
    // For each state, for each binding: the index of the clip's track, or -1.
    std::vector<std::vector<int>> tracks_;
    std::vector<std::string> triggers_;  // set, in order of setting
    bool loaded_ = false;
    int current_ = -1;
    float time_ = 0.0f;
    float fade_duration_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    bool settled_ = false;
    bool unscaled_ = false;
    float speed_ = 1.0f;
};

}  // namespace engine
