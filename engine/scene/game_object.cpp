#include "engine/scene/game_object.h"

#include <algorithm>
#include <atomic>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->game_object_ = this;
    transform_->type_id_ = TypeIdOf<Transform>();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the transform last.
    while (!components_.empty()) components_.pop_back();
}

namespace {
// Bumped by every change that can flip an object's activeInHierarchy(). Atomic because the
// simulation runs worlds on several threads; each object still belongs to one.
std::atomic<uint64_t> g_hierarchy_epoch{1};
}  // namespace

void GameObject::HierarchyChanged() {
    g_hierarchy_epoch.fetch_add(1, std::memory_order_relaxed);
}

Component* GameObject::FindComponent(TypeId type) const {
    for (const auto& c : components_)
        if (IsTypeOrBase(c->typeId(), type) && !c->IsDestroying()) return c.get();
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    const uint64_t epoch = g_hierarchy_epoch.load(std::memory_order_relaxed);
    if (active_epoch_ == epoch) return active_cached_;
    bool active = active_self_ && !IsDestroying();
    if (active)
        if (Transform* parent = transform_->parent()) active = parent->gameObject()->activeInHierarchy();
    active_cached_ = active;
    active_epoch_ = epoch;
    return active;
}

void GameObject::SetActive(bool active) {
    if (active == active_self_) return;
    bool was_active = activeInHierarchy();
    active_self_ = active;
    HierarchyChanged();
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

void GameObject::Attach(std::unique_ptr<Component> component, TypeId type) {
    Component* c = component.get();
    c->game_object_ = this;
    c->type_id_ = type;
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
