/*
 * Runs the sort on type-erased pointers, so `less` must cast them back itself.
 */
#include "engine/math/stable_sort_pointers.h"

#include <algorithm>

namespace engine::detail {

void StableSortUntyped(std::vector<const void*>& items, PointerLess less) {
    std::stable_sort(items.begin(), items.end(), less);
}

}  // namespace engine::detail
