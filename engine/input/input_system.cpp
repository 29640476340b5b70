/*
 * Takes the pending pointer events in the frame's input phase and sends each either to the UI or
 * to the attached receivers. The choice is made when a pointer goes down: if the UI takes the
 * press, ui_pointers_ remembers that pointer, and the receivers see none of its events up to and
 * including its release.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_dispatcher.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    system_id_ = runtime_.AddSystem(FramePhase::Input, [this](const FrameTime&) { Drain(); });
}

InputSystem::~InputSystem() {
    // The registered callback captures this, so it must not outlive the object.
    runtime_.RemoveSystem(system_id_);
}

void InputSystem::Attach(PointerReceiver* receiver) {
    if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end())
        receivers_.push_back(receiver);
}

void InputSystem::Detach(PointerReceiver* receiver) {
    std::erase(receivers_, receiver);
}

void InputSystem::Drain() {
    for (const PointerEvent& event : PointerEvents::TakeAll()) Route(event);
}

void InputSystem::Route(const PointerEvent& event) {
    auto kept = std::find_if(ui_pointers_.begin(), ui_pointers_.end(),
                             [&](const UiPointer& p) { return p.pointerId == event.pointerId; });
    if (kept != ui_pointers_.end()) {
        if (event.phase == PointerPhase::Up) {
            if (Button* button = kept->pressed.get()) button->Release();
            ui_pointers_.erase(kept);
        }
        return;
    }
    Ref<Button> pressed;
    if (event.phase == PointerPhase::Down && OfferToUi(event, pressed)) {
        // Recorded even when no button was pressed, so a drag that began elsewhere on the UI does
        // not reach the receivers.
        ui_pointers_.push_back({event.pointerId, pressed});
        return;
    }
    auto snapshot = receivers_;  // a receiver may detach another while it runs
    // A receiver attached during this loop is not in the snapshot and gets its first event with
    // the next one.
    for (PointerReceiver* receiver : snapshot)
        if (std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end())
            receiver->OnPointer(event);
}

bool InputSystem::OfferToUi(const PointerEvent& event, Ref<Button>& pressed) {
    UiEventDispatcher* dispatcher = UiEventDispatcher::Find(runtime_.scene());
    if (!dispatcher) return false;
    if (!dispatcher->enabled())  // locked: nothing is clicked, but the UI still shields
        return UiEventDispatcher::Raycast(runtime_.scene(), event.position, Screen::width(),
                                          Screen::height())
            .hitUi;
    UiTapResult result = dispatcher->Tap(event.position, Screen::width(), Screen::height());
    // A button on its way out is not pressed, yet the hit still counts as the UI's and shields
    // what lies behind.
    if (result.button && !result.button->IsDestroying()) {
        pressed = result.button;
        result.button->Press();
    }
    return result.hitUi;
}

}  // namespace engine
