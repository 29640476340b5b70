// SingletonBehaviour<T>: base of the scene's single-instance components (GameManager,
// GUIManager, VelaAnaliticsManager). instance() finds the first active T in the active scene,
// or makes a new object "<T>_EMERGENCY_SINGLETON" with one, and caches it until it is gone.
// The cache belongs to the current world: a new or nested runtime finds or makes its own.
#pragma once

#include <cassert>
#include <string>

#include "engine/platform/system/type_id.h"
#include "engine/platform/system/world.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

template <class T>
class SingletonBehaviour : public engine::Component {
  public:
    // Never null while a scene is active; asserts that one is.
    static T& instance() {
        engine::Ref<T>& _instance = engine::World::Current().Get<Cached>().instance;
        if (_instance.IsGone()) {
            engine::Scene* scene = engine::Scene::Active();
            assert(scene && "instance() needs an active scene");
            _instance = scene->FindObjectOfType<T>();
            if (_instance.IsGone()) {
                engine::GameObject* go = engine::CreateGameObject(
                    std::string(engine::TypeNameOf<T>()) + "_EMERGENCY_SINGLETON");
                T* made = go->AddComponent<T>();
                // Its Awake may already have cached it through instance().
                if (_instance.IsGone()) _instance = made;
            }
        }
        return *_instance.get();
    }

  private:
    struct Cached {
        engine::Ref<T> instance;
    };
};

}  // namespace game
