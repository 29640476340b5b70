// PhysicsLayersConfiguration: the physics layers of the tower's bodies and the height of the
// ground (PhysicsLayers.json). The block and chest templates put their bodies on these layers,
// the scene lays the ground at GroundHeight, and a tap's ray cast takes BlockLayerMask().
// Loaded once through instance(); layers are engine layer numbers 0..31.
#pragma once

#include <cstdint>

#include "game/core/configuration.h"

namespace game {

class PhysicsLayersConfiguration : public ConfigurationKind<PhysicsLayersConfiguration> {
  public:
    int BlockLayer = 8;
    int TreasureLayer = 9;
    // Top of the ground, world units: half a block below floor 0's centre, where the bottom
    // floor's blocks rest.
    float GroundHeight = -0.47f;

    // The layers a tap can hit: the blocks' and the chest's.
    uint32_t BlockLayerMask() const;

    // A layer outside 0..31 is in no mask: taps would pass through the tower.
    static constexpr auto fields = std::tuple{
        engine::Field{"BlockLayer", &PhysicsLayersConfiguration::BlockLayer, engine::Int{0, 31},
                      "physics layer of the blocks"},
        engine::Field{"TreasureLayer", &PhysicsLayersConfiguration::TreasureLayer,
                      engine::Int{0, 31}, "physics layer of the chest"},
        engine::Field{"GroundHeight", &PhysicsLayersConfiguration::GroundHeight, engine::Float{},
                      "world units of the ground's top, where the bottom floor rests"},
    };

    static constexpr const char* kAssetName = "PhysicsLayers";
};

}  // namespace game
