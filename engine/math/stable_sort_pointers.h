// One stable sort for the lists of pointers the engine orders every frame (canvases, cameras,
// opaque meshes). Each list used to instantiate std::stable_sort of its own; sorting them all
// as untyped pointers behind one comparator type keeps a single copy in the web build.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

namespace detail {
using PointerLess = bool (*)(const void*, const void*);
void StableSortUntyped(std::vector<const void*>& items, PointerLess less);
}  // namespace detail

// Sorts `items` by `Less` (a captureless callable on two `const T*`), keeping equal items in
// their order.
template <class Less, class T>
void StableSortPointers(std::vector<T*>& items) {
    std::vector<const void*> untyped(items.begin(), items.end());
    detail::StableSortUntyped(untyped, [](const void* a, const void* b) {
        return Less{}(static_cast<const T*>(a), static_cast<const T*>(b));
    });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = static_cast<T*>(const_cast<void*>(untyped[i]));
}

}  // namespace engine
