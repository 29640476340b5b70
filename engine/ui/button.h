// Button: a tappable UI element. The UI event dispatcher raises onClick when a tap lands on
// the button's rectangle (or on a raycast target below it) and it is interactable: its own
// switch, its enabled state and every canvas group above it. Its look follows its state: the
// target image is tinted while a finger holds the button or while its own switch is off, and
// the element shrinks a little while held. Owned by its GameObject.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UiImage;

class Button : public Component {
  public:
    bool interactable = true;
    UiEvent onClick;

    // Look. The image tinted by state; null: the image on the button's own object.
    Ref<UiImage> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.62f, 0.62f, 0.62f, 0.75f};
    float pressedScale = 0.94f;  // of the element's scale while held

    // A button's look in a UI template ("button": {...}); its target and onClick name nodes and
    // actions of the template, read beside these.
    static constexpr auto fields = std::tuple{
        Field{"interactable", &Button::interactable,
              "false: the button ignores taps and shows disabledColor"},
        Field{"normalColor", &Button::normalColor, "tint of the target image at rest"},
        Field{"pressedColor", &Button::pressedColor, "tint while held"},
        Field{"disabledColor", &Button::disabledColor, "tint while not interactable"},
        Field{"pressedScale", &Button::pressedScale,
              "scale while held, as a fraction of the normal"},
    };

    // Interactable now: the switch, active and enabled, and no canvas group above says no.
    bool IsInteractable() const;

    // A finger went down on the button / came up again (the input layer calls these; presses
    // of several fingers nest).
    void Press();
    void Release();
    bool IsPressed() const { return presses_ > 0; }
    // The tint the target image shows now.
    glm::vec4 StateColor() const;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    UiImage* Target() const;
    void ApplyLook();

    int presses_ = 0;
    glm::vec3 restScale_{1.0f};  // the element's scale before the press
};

}  // namespace engine
