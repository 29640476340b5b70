// Scene: owns every GameObject and keeps the list of components the frame loop visits.
// Destroy takes an object (with its children) or a component out of play at once: it is
// disabled, stops hearing the bus and is skipped by the frame loop. It is freed at the end
// of the frame (FreeDestroyed), so old and new objects can coexist for that frame.
// Tearing the scene down disables and destroys everything still in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code talks to on this thread (the current Runtime's); may be null.
    static Scene* Active() { return active_; }
    static void SetActive(Scene* scene) { active_ = scene; }

    // New empty object, top-level or under `parent` (local pose identity).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Frees what Destroy took out of play; OnDestroy runs first. Called at the end of a frame.
    void FreeDestroyed();
    // Destroys and frees everything at once.
    void Clear();

    // Start for components that have not started, then Update for the rest. One frame.
    void RunStarts();
    void RunUpdates();

    // First active, enabled component of type T among the scene's objects, or null.
    template <class T>
    T* FindObjectOfType() const {
        if constexpr (!kTypedLookups && !std::is_same_v<std::remove_cv_t<T>, Component>) {
            return static_cast<T*>(FindObjectOfType(TypeIdOf<T>()));
        } else {
            for (const auto& go : objects_) {
                if (!go->activeInHierarchy()) continue;
                for (const auto& c : go->components())
                    if (auto* t = c->template As<T>(); t && t->isActiveAndEnabled()) return t;
            }
            return nullptr;
        }
    }
    // First active, enabled component whose type is `type` or derives from it, or null.
    Component* FindObjectOfType(TypeId type) const;
    // First object with this name, active or not, or null.
    GameObject* Find(const std::string& name) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  private:
    friend class GameObject;
    void Register(Component* component) { live_components_.push_back(component); }
    void MarkDestroying(GameObject* object);

    static inline thread_local Scene* active_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_components_;
    std::vector<Component*> pending_components_;  // destroyed on their own
    bool has_pending_objects_ = false;
};

// Shorthands for game code: the active scene's operations.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
