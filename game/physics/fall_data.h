// FallData: one drop of one block by one floor, out of floor `floorId` into floorId - 1.
// A block that drops two floors has two records.
#pragma once

#include "engine/scene/object.h"
#include "game/level/block.h"

namespace game {

struct FallData {
    FallData(int _floorId, Block* _block) : floorId(_floorId), block(_block) {}
    int floorId;
    engine::Ref<Block> block;
};

}  // namespace game
