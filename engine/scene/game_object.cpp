#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->game_object_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the transform last.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    if (!active_self_ || IsDestroying()) return false;
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject()->activeInHierarchy() : true;
}

void GameObject::SetActive(bool active) {
    if (active == active_self_) return;
    bool was_active = activeInHierarchy();
    active_self_ = active;
    OnHierarchyActiveChanged(was_active);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    bool now_active = activeInHierarchy();
    if (now_active != wasActive) PropagateActivation(now_active);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: handlers may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            c->RunAwake();
            if (c->enabled()) c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        if (go->active_self_ && !go->IsDestroying()) go->PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->game_object_ = this;
    components_.push_back(std::move(component));
    // Added to an object that is already on its way out: it goes with it, unheard.
    if (IsDestroying()) {
        c->destroying_ = true;
        return;
    }
    if (scene_) scene_->Register(c);
    if (activeInHierarchy()) {
        c->RunAwake();
        if (c->enabled() && c->gameObject() && activeInHierarchy()) c->RunEnable();
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
