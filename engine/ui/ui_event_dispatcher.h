// UiEventDispatcher: routes taps to the UI. A tap goes to the top-most raycast target under
// it (images, labels that ask for it, buttons) in canvases whose groups block touches; the
// nearest button on that element or above it is clicked when interactable. A target with no
// usable button swallows the tap, so panels shield what lies beneath them. Disabling the
// component switches clicking off (a short lock against double taps); the input layer still
// lets the UI shield what lies beneath it. One per scene, on a scene object like any component.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button;
class Scene;

class ScrollView;

struct UiTapResult {
    bool hitUi = false;        // the tap landed on the UI (do not pass it to the world)
    Button* button = nullptr;  // the interactable button it reaches (Tap: clicked); this call only
    // The scroll view the element sits in, if any; Tap then leaves the button's click to
    // Click, when the finger lifts without dragging. This call only.
    ScrollView* scroll = nullptr;
};

class UiEventDispatcher : public Component {
  public:
    // Raised before the clicked button's own onClick: one place for what every click does
    // (its sound).
    UiEvent onAnyClick;

    // The scene's active, enabled dispatcher, or null.
    static UiEventDispatcher* Current(const Scene& scene);
    // The scene's dispatcher on an active object, enabled or not, or null.
    static UiEventDispatcher* Find(const Scene& scene);

    // Routes a tap at a display point (pixels from the bottom left). Does nothing while the
    // dispatcher is disabled or inactive.
    UiTapResult Tap(glm::vec2 pixels, int displayWidth, int displayHeight);
    // Clicks `button` as a tap would (a press in a scroll view that lifted without a drag).
    // Nothing while the dispatcher is disabled or the button no longer takes taps.
    void Click(Button& button);
    // What a tap there would hit, without clicking: the element hit and its button, if any.
    static UiTapResult Raycast(const Scene& scene, glm::vec2 pixels, int displayWidth,
                               int displayHeight);
};

}  // namespace engine
