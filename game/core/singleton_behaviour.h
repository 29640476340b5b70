// SingletonBehaviour<T>: base of the scene's single-instance components (GameManager,
// GUIManager, VelaAnaliticsManager). instance() finds the first active T in the active scene,
// or makes a new object "<T>_EMERGENCY_SINGLETON" with one, and caches it until it is gone.
// The cache belongs to the current world: a new or nested runtime finds or makes its own.
#pragma once

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/platform/world.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

namespace detail {
// The class name without its namespace, e.g. "GameManager" for game::GameManager.
inline std::string BareTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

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
                engine::GameObject* go = engine::CreateGameObject(detail::BareTypeName(typeid(T)) +
                                                                  "_EMERGENCY_SINGLETON");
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
