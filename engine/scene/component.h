// Component: behaviour attached to a GameObject, owned by it. The engine calls
// Awake (first activation), OnEnable / OnDisable (becomes active / inactive), Start (before
// its first Update), Update (every frame while active) and OnDestroy (before it is freed, if
// it ever woke).
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/platform/system/type_id.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;

// GetComponent<T> and FindObjectOfType<T> share one out-of-line loop that compares type ids,
// not one inlined loop per type and call site; a debug build with RTTI keeps the typed loops,
// whose IsA checks each component's `using TypeIdBase` line against dynamic_cast.
#if !defined(NDEBUG) && defined(__GXX_RTTI)
inline constexpr bool kTypedLookups = true;
#else
inline constexpr bool kTypedLookups = false;
#endif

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

    // The type it was added as (GameObject::AddComponent<T>).
    TypeId typeId() const { return type_id_; }
    // This component as a T (T, or a subclass of a T that declares `using TypeIdBase = T;`),
    // or null.
    template <class T>
    T* As() {
        return IsA<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return IsA<T>() ? static_cast<const T*>(this) : nullptr;
    }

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
    template <class T>
    bool IsA() const {
        static_assert(std::is_base_of_v<Component, T>, "components only");
        bool is;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>)
            is = true;
        else
            is = IsTypeOrBase(type_id_, TypeIdOf<T>());
#if !defined(NDEBUG) && defined(__GXX_RTTI)
        // Where RTTI is at hand, check that no base class that lookups ask for lacks its
        // `using TypeIdBase = ...;` line.
        assert(is == (dynamic_cast<const T*>(this) != nullptr) &&
               "a component class looked up by its base needs `using TypeIdBase = Base;`");
#endif
        return is;
    }
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();

    GameObject* game_object_ = nullptr;
    TypeId type_id_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabled_called_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
};

}  // namespace engine
