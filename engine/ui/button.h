// Button: a tappable UI element. The UI event dispatcher raises onClick when a tap lands on
// the button's rectangle (or on a raycast target below it) and it is interactable: its own
// switch, its enabled state and every canvas group above it. Owned by its GameObject.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component {
  public:
    bool interactable = true;
    UiEvent onClick;

    // Interactable now: the switch, active and enabled, and no canvas group above says no.
    bool IsInteractable() const;
};

}  // namespace engine
