/*
 * Counts the fingers holding the button and derives its look from that count: the first press
 * shrinks the element and the last release restores it. The tint is reapplied on every update, so
 * changes to the public fields show without a call.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

UiImage* Button::Target() const {
    if (UiImage* image = targetGraphic.get()) return image;
    return GetComponent<UiImage>();
}

glm::vec4 Button::StateColor() const {
    // Only the button's own switch greys it: a screen fading out keeps its colours.
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Button::Press() {
    if (presses_++ == 0) {
        // Saved only on the first press; a second finger would otherwise record the shrunken scale
        // as the rest scale.
        restScale_ = transform()->localScale();
        transform()->SetLocalScale(restScale_ * pressedScale);
    }
    ApplyLook();
}

void Button::Release() {
    if (presses_ == 0) return;
    if (--presses_ == 0) transform()->SetLocalScale(restScale_);
    ApplyLook();
}

void Button::ApplyLook() {
    if (UiImage* image = Target()) image->stateTint = StateColor();
}

void Button::Update() {
    ApplyLook();
}

void Button::OnDisable() {
    // A hidden button comes back unpressed.
    if (presses_ > 0) {
        // Whatever the count was, 1 makes Release take its last-finger path.
        presses_ = 1;
        Release();
    }
}

}  // namespace engine
