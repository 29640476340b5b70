/*
 * Keeps objects in creation order and takes their components through each frame, starts first and
 * updates after. Destruction has two steps: Destroy disables and flags at once, and FreeDestroyed
 * later calls OnDestroy, unlinks and frees. In between, the flag keeps the doomed out of lookups
 * while pointers to them stay valid. Handlers may create or destroy more meanwhile, which is why
 * the frame loops go by index and FreeDestroyed moves its work lists aside first.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
    if (active_ == this) active_ = nullptr;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    // The object's constructor adds its transform without going through Attach, so registering and
    // waking it is done here.
    Register(go->transform());
    go->transform()->RunAwake();
    go->transform()->RunEnable();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

Component* Scene::FindObjectOfType(TypeId type) const {
    for (const auto& go : objects_) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (IsTypeOrBase(c->typeId(), type) && c->isActiveAndEnabled()) return c.get();
    }
    return nullptr;
}

// With duplicate names the oldest object wins; one destroyed this frame is passed over, so its
// replacement is found.
GameObject* Scene::Find(const std::string& name) const {
    for (const auto& go : objects_)
        if (!go->IsDestroying() && go->name() == name) return go.get();
    return nullptr;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    // Must come before the marking: once flagged, the object reads as inactive, and
    // PropagateActivation skips flagged children.
    if (object->activeInHierarchy()) object->PropagateActivation(false);
    MarkDestroying(object);
    has_pending_objects_ = true;
}

void Scene::MarkDestroying(GameObject* object) {
    object->destroying_ = true;
    GameObject::HierarchyChanged();
    for (const auto& c : object->components_) {
        c->RunDisable();
        c->destroying_ = true;
    }
    // Takes in inactive children too, which the activation walk leaves out.
    for (Transform* child : object->transform()->children()) MarkDestroying(child->gameObject());
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    assert(component != component->transform() && "a transform goes with its object");
    component->RunDisable();
    component->destroying_ = true;
    pending_components_.push_back(component);
}

void Scene::FreeDestroyed() {
    if (pending_components_.empty() && !has_pending_objects_) return;

    std::erase_if(live_components_, [](Component* c) { return c->IsDestroying(); });

    // Components destroyed on their own (their object lives on).
    std::vector<Component*> components = std::move(pending_components_);
    // A moved-from vector has unspecified contents; once emptied, it can collect what the
    // OnDestroy calls below destroy.
    pending_components_.clear();
    for (Component* c : components) {
        if (c->gameObject()->IsDestroying()) continue;  // freed with its object below
        if (c->awoken_) c->OnDestroy();
        c->gameObject()->RemoveComponent(c);
    }

    if (!has_pending_objects_) return;
    // Reset before the objects' handlers run, so a Destroy made inside OnDestroy sets it again and
    // triggers the extra pass at the end.
    has_pending_objects_ = false;
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& go : objects_)
        if (go->IsDestroying()) doomed.push_back(std::move(go));
    std::erase(objects_, nullptr);

    for (auto& go : doomed)  // index loops: a handler may add components
        for (size_t i = go->components_.size(); i-- > 0;)
            if (go->components_[i]->awoken_) go->components_[i]->OnDestroy();
    // Unlink from surviving parents; links among the doomed go with them.
    for (auto& go : doomed) {
        Transform* parent = go->transform()->parent();
        if (parent && !parent->gameObject()->IsDestroying())
            std::erase(parent->children_, go->transform());
    }
    // Nothing the frame loop visits may point into what is freed now.
    std::erase_if(live_components_, [](Component* c) { return c->IsDestroying(); });
    doomed.clear();
    // OnDestroy handlers may have destroyed more.
    if (has_pending_objects_ || !pending_components_.empty()) FreeDestroyed();
}

void Scene::Clear() {
    // Handlers may create objects while we destroy: walk a snapshot.
    std::vector<GameObject*> roots;
    // Roots are enough, since Destroy takes the children along.
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (GameObject* go : roots) Destroy(go);
    FreeDestroyed();
    // Objects made by OnDestroy handlers during the teardown.
    if (!objects_.empty()) Clear();
}

void Scene::RunStarts() {
    // The size is read anew at each step, so a component added by a Start can still be started in
    // this call.
    for (size_t i = 0; i < live_components_.size(); ++i) {
        Component* c = live_components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) c->RunStart();
    }
}

void Scene::RunUpdates() {
    // The count is fixed up front: with 5 components, a sixth added by an Update sits at index 5
    // and waits for the next frame. FreeDestroyed shrinks the list, so it must not be called from
    // an Update.
    size_t count = live_components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    assert(Scene::Active() && "no active scene");
    return Scene::Active()->CreateGameObject(std::move(name), parent);
}

// Goes to the object's own scene, which need not be the active one.
void Destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->scene())
        component->gameObject()->scene()->Destroy(component);
}

}  // namespace engine
