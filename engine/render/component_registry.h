// ComponentRegistry<T>: the enabled components of one kind (cameras, renderers, lights), kept
// by the components themselves from OnEnable to OnDisable so the renderer and Camera::main()
// find them without walking the scene. One list per world. Entries are raw pointers valid
// only while registered; a component leaves the list before it is freed. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/platform/system/world.h"

namespace engine {

template <class T>
class ComponentRegistry {
  public:
    static void Add(T* item) {
        if (std::find(items().begin(), items().end(), item) == items().end())
            items().push_back(item);
    }
    static void Remove(T* item) { std::erase(items(), item); }
    // In order of enabling.
    static const std::vector<T*>& All() { return items(); }

  private:
    struct List {
        std::vector<T*> items;
    };
    static std::vector<T*>& items() { return World::Current().Get<List>().items; }
};

}  // namespace engine
