/*
 * Keeps a component's lifecycle callbacks from running twice: each Run method sets its flag before
 * calling the handler, so a nested call made from inside it returns at once.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"

namespace engine {

Transform* Component::transform() const {
    return game_object_ ? game_object_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroying() && game_object_ && game_object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject::PropagateActivation reads it on
    // activation.
    if (!game_object_ || !game_object_->activeInHierarchy()) return;
    if (enabled) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enabled_called_ || IsDestroying()) return;
    enabled_called_ = true;
    OnEnable();
}

void Component::RunDisable() {
    // Without a matching OnEnable there is no OnDisable.
    if (!enabled_called_) return;
    enabled_called_ = false;
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

}  // namespace engine
