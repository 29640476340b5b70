// InputAction: one action of an action set: a value (a position that follows its pointer) or a
// button (pressed while its pointer is down). Owned by its action set, which feeds it pointer
// events while enabled. Handlers attach to a button's press start and cancellation (release)
// and are removed by the id they got; they run on the main thread, in order of attaching.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class InputActionType { Value, Button };

class InputAction {
  public:
    using HandlerId = unsigned long;
    using Handler = std::function<void(InputAction&)>;

    InputAction(std::string name, InputActionType type) : name_(std::move(name)), type_(type) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    bool enabled() const { return enabled_; }

    // Value actions: the last position of the pointer, pixels from the bottom left.
    glm::vec2 ReadValue() const { return value_; }
    // Button actions: between the press start and its release.
    bool IsPressed() const { return pressed_; }

    HandlerId AddStarted(Handler handler);
    HandlerId AddCanceled(Handler handler);
    // Unknown ids (0 included) are ignored.
    void RemoveHandler(HandlerId id);

    // The action set drives these.
    void SetEnabled(bool enabled);
    void SetValue(glm::vec2 value) { value_ = value; }
    void Press();
    void Release();

  private:
    void Run(const std::vector<std::pair<HandlerId, Handler>>& list);

    std::string name_;
    InputActionType type_;
    bool enabled_ = false;
    bool pressed_ = false;
    glm::vec2 value_{0.0f};
    std::vector<std::pair<HandlerId, Handler>> started_;
    std::vector<std::pair<HandlerId, Handler>> canceled_;
    HandlerId next_id_ = 1;
};

}  // namespace engine
