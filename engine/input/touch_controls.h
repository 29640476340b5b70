// TouchControls: the touch action set "TouchControls" with its one map "Touch": the positions
// and contacts of the first and second touch (the mouse's left button is the first). It starts
// disabled; while disabled no press is delivered at all. Made by its owner (InputManager) and
// attached to the current runtime's InputSystem for as long as it lives.
#pragma once

#include <string>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"

namespace engine {

struct TouchActionMap {
    std::string name = "Touch";
    InputAction PrimaryFingerPosition{"PrimaryFingerPosition", InputActionType::Value};
    InputAction SecondaryFingerPosition{"SecondaryFingerPosition", InputActionType::Value};
    InputAction PrimaryTouchContact{"PrimaryTouchContact", InputActionType::Button};
    InputAction SecondaryTouchContact{"SecondaryTouchContact", InputActionType::Button};

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    bool enabled() const { return PrimaryTouchContact.enabled(); }

  private:
    void SetEnabled(bool enabled);
};

class TouchControls : public PointerReceiver {
  public:
    static constexpr const char* kName = "TouchControls";

    // Attaches to the current runtime's input system (none when no runtime is current).
    TouchControls();
    ~TouchControls() override;
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    std::string name() const { return kName; }
    TouchActionMap Touch;

    void Enable() { Touch.Enable(); }
    void Disable() { Touch.Disable(); }
    bool enabled() const { return Touch.enabled(); }

    // Pointer 0 is the first touch, pointer 1 the second; others are ignored.
    void OnPointer(const PointerEvent& event) override;

  private:
    InputSystem* system_ = nullptr;
};

}  // namespace engine
