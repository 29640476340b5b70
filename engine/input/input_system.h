// InputSystem: the one path of every press, a service of the runtime run in the frame's input
// phase. Each frame it takes the display backend's pointer events (engine::PointerEvents) and
// offers each press to the UI first: a press that lands on an interactable button, or on a
// canvas group that blocks touches, is the UI's, and that pointer's later moves and release go
// no further either; the button it clicked shows itself pressed until that pointer lifts.
// While the dispatcher is switched off (a lock against double taps) nothing is clicked, but
// presses on the UI are still kept from the world: a tap on a button never reaches a block.
// Everything else reaches the action sets (TouchControls) attached here.
#pragma once

#include <vector>

#include "engine/platform/events/pointer_events.h"
#include "engine/scene/object.h"
#include "engine/time/frame_time.h"

namespace engine {

class Button;
class Runtime;
class ScrollView;

// Something that takes the pointer events the UI did not keep (an action set).
class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    virtual void OnPointer(const PointerEvent& event) = 0;
};

class InputSystem {
  public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Receivers hear events in order of attaching; one must detach before it goes away.
    void Attach(PointerReceiver* receiver);
    void Detach(PointerReceiver* receiver);

    // Routes everything queued since the last call (the input phase calls it).
    void Drain();

  private:
    struct UiPointer {
        int pointerId;
        Ref<Button> pressed;  // the button it clicked, shown pressed until the pointer lifts
        // In a scroll view: the view it may drag; `pressed` clicks when it lifts undragged.
        Ref<ScrollView> scroll;
    };

    void Route(const PointerEvent& event);
    bool OfferToUi(const PointerEvent& event, UiPointer& kept);
    void RouteKept(const PointerEvent& event, UiPointer& kept);

    Runtime& runtime_;
    unsigned long system_id_ = 0;
    std::vector<PointerReceiver*> receivers_;
    std::vector<UiPointer> ui_pointers_;  // pointers whose press the UI kept, until they lift
};

}  // namespace engine
