/*
 * Turns routed pointer events into action values: the constructor attaches to the current
 * runtime's input system, each accepted event then updates one finger's position and contact, and
 * the destructor detaches.
 */
#include "engine/input/touch_controls.h"

#include "engine/time/runtime.h"

namespace engine {

void TouchActionMap::SetEnabled(bool enabled) {
    for (InputAction* action : {&PrimaryFingerPosition, &SecondaryFingerPosition,
                                &PrimaryTouchContact, &SecondaryTouchContact})
        action->SetEnabled(enabled);
}

TouchControls::TouchControls() {
    if (Runtime* runtime = Runtime::Current()) {
        system_ = &runtime->Service<InputSystem>();
        system_->Attach(this);
    }
}

TouchControls::~TouchControls() {
    if (system_) system_->Detach(this);
}

void TouchControls::OnPointer(const PointerEvent& event) {
    if (!enabled() || event.pointerId < 0 || event.pointerId > 1) return;
    const bool primary = event.pointerId == 0;
    InputAction& position = primary ? Touch.PrimaryFingerPosition : Touch.SecondaryFingerPosition;
    InputAction& contact = primary ? Touch.PrimaryTouchContact : Touch.SecondaryTouchContact;
    // The position is set before the contact changes, so it already holds this event's point when
    // the press or release is recorded.
    position.SetValue(event.position);
    if (event.phase == PointerPhase::Down) contact.Press();
    if (event.phase == PointerPhase::Up) contact.Release();
}

}  // namespace engine
