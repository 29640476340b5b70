// Physics layers: every GameObject has a layer number 0..31 (GameObject::layer()); a layer mask
// is a 32-bit set of them, as ray casts take it. A layer outside 0..31 belongs to no mask.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask holding only `layer`; 0 for a layer outside 0..31.
constexpr uint32_t LayerMask(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

}  // namespace engine
