/*
 * Turns queued pointer events into UI presses or calls to the attached receivers, one event at a
 * time on the runtime's input phase. A Down is offered to the UI first. If the UI keeps it, a
 * record under its pointer id steers that pointer's later events until Up; other events go to the
 * receivers.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_event_dispatcher.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    system_id_ = runtime_.AddSystem(FramePhase::Input, [this](const FrameTime&) { Drain(); });
}

InputSystem::~InputSystem() {
    // The registered callback captures this object, so it must not outlive it.
    runtime_.RemoveSystem(system_id_);
}

void InputSystem::Attach(PointerReceiver* receiver) {
    // A receiver attached twice still hears each event once, and one Detach removes it.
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
        RouteKept(event, *kept);
        // Erased only after RouteKept has used the record; the id's next Down is then offered
        // afresh.
        if (event.phase == PointerPhase::Up) ui_pointers_.erase(kept);
        return;
    }
    UiPointer pointer{event.pointerId, nullptr, nullptr};
    if (event.phase == PointerPhase::Down && OfferToUi(event, pointer)) {
        ui_pointers_.push_back(pointer);
        return;
    }
    auto snapshot = receivers_;  // a receiver may detach another while it runs
    for (PointerReceiver* receiver : snapshot)
        if (std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end())
            receiver->OnPointer(event);
}

void InputSystem::RouteKept(const PointerEvent& event, UiPointer& kept) {
    ScrollView* scroll = kept.scroll.get();
    if (event.phase == PointerPhase::Move) {
        // Once the press is a drag, the button under it will not click.
        if (scroll && scroll->Move(event.position))
            if (Button* button = kept.pressed.get()) {
                button->Release();
                // With no button left here, the later Up ends the scroll but clicks nothing.
                kept.pressed = nullptr;
            }
        return;
    }
    if (event.phase != PointerPhase::Up) return;
    if (scroll) scroll->End();
    Button* button = kept.pressed.get();
    if (!button) return;
    button->Release();
    // Outside a scroll view the button was already clicked on Down, by Tap, so clicking here would
    // count twice.
    if (!scroll) return;
    // A press in a scroll view clicks when it lifts without a drag.
    if (UiEventDispatcher* dispatcher = UiEventDispatcher::Find(runtime_.scene()))
        dispatcher->Click(*button);
}

bool InputSystem::OfferToUi(const PointerEvent& event, UiPointer& kept) {
    UiEventDispatcher* dispatcher = UiEventDispatcher::Find(runtime_.scene());
    if (!dispatcher) return false;
    // A press kept here records neither button nor scroll view, so its later events are simply
    // swallowed.
    if (!dispatcher->enabled())  // locked: nothing is clicked, but the UI still shields
        return UiEventDispatcher::Raycast(runtime_.scene(), event.position, Screen::width(),
                                          Screen::height())
            .hitUi;
    UiTapResult result = dispatcher->Tap(event.position, Screen::width(), Screen::height());
    // Tap may already have run the click, and the button may be on its way out by now.
    if (result.button && !result.button->IsDestroying()) {
        kept.pressed = result.button;
        result.button->Press();
    }
    if (result.scroll) {
        kept.scroll = result.scroll;
        result.scroll->Begin(event.position);
    }
    return result.hitUi;
}

}  // namespace engine
