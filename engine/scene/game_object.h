// GameObject: a named node of the scene with one Transform and a list of components, which it
// owns. The Scene owns every GameObject; create them with Scene::CreateGameObject and remove
// them with Scene::Destroy (children go with their parent).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }
    Transform* transform() const { return transform_; }

    // Physics layer number (0 to 31), used by colliders and ray casts.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_self_; }
    // Cached: recomputed only after some object's active flag, destruction or parent changed.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned), TypeIdOf<T>());
        return component;
    }

    // First component of type T (or of a subclass, where T declares `using TypeIdBase = T;`),
    // or null.
    template <class T>
    T* GetComponent() const {
        if constexpr (!kTypedLookups && !std::is_same_v<std::remove_cv_t<T>, Component>) {
            return static_cast<T*>(FindComponent(TypeIdOf<T>()));
        } else {
            for (const auto& c : components_)
                if (auto* t = c->template As<T>(); t && !t->IsDestroying()) return t;
            return nullptr;
        }
    }
    // First component not being destroyed whose type is `type` or derives from it.
    Component* FindComponent(TypeId type) const;
    // First component of type T on this object or its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = c->template As<T>(); t && !t->IsDestroying()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component, TypeId type);
    // Runs OnEnable / OnDisable through the subtree when its active-in-hierarchy flag flipped.
    void OnHierarchyActiveChanged(bool wasActive);
    void PropagateActivation(bool nowActive);
    void RemoveComponent(Component* component);
    // Every cached activeInHierarchy() is stale: an active flag, a destruction or a parent
    // changed somewhere.
    static void HierarchyChanged();
    friend class Transform;

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool active_self_ = true;
    mutable bool active_cached_ = false;
    mutable uint64_t active_epoch_ = 0;  // the hierarchy epoch active_cached_ belongs to
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
