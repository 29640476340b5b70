// Component: behaviour attached to a GameObject, owned by it. The engine calls
// Awake (first activation), OnEnable / OnDisable (becomes active / inactive), Start (before
// its first Update), Update (every frame while active) and OnDestroy (before it is freed, if
// it ever woke).
#pragma once

#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabled_called_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
};

}  // namespace engine
