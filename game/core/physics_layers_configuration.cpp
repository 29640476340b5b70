#include "game/core/physics_layers_configuration.h"

#include <cmath>
#include <utility>

#include "engine/physics/layer_mask.h"

namespace game {

uint32_t PhysicsLayersConfiguration::BlockLayerMask() const {
    return engine::LayerMask(BlockLayer) | engine::LayerMask(TreasureLayer);
}

PhysicsLayersConfiguration PhysicsLayersConfiguration::Load(const engine::JsonAsset& a) {
    PhysicsLayersConfiguration c;
    a.Read("BlockLayer", c.BlockLayer);
    a.Read("TreasureLayer", c.TreasureLayer);
    a.Read("GroundHeight", c.GroundHeight);

    // A layer outside 0..31 is in no mask: taps would pass through the tower.
    for (auto [field, layer] :
         {std::pair{"BlockLayer", c.BlockLayer}, std::pair{"TreasureLayer", c.TreasureLayer}})
        if (layer < 0 || layer > 31) a.Fail(field, "must be a layer from 0 to 31");
    if (!std::isfinite(c.GroundHeight)) a.Fail("GroundHeight", "must be a finite height");
    return c;
}

}  // namespace game
