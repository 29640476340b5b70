/*
 * Combines the block and treasure layers into one bit mask for queries.
 */
#include "game/core/physics_layers_configuration.h"

#include "engine/physics/layer_mask.h"

namespace game {

uint32_t PhysicsLayersConfiguration::BlockLayerMask() const {
    return engine::LayerMask(BlockLayer) | engine::LayerMask(TreasureLayer);
}

}  // namespace game
