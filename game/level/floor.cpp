#include "game/level/floor.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/block.h"

namespace game {

void Floor::Setup(int f, int _maxBlockCount) {
    floorIndex = f;
    BlockOrientation = (f & 1) ? BlockOrientation::_Z : BlockOrientation::_X;
    maxBlockCount = _maxBlockCount;
    transform()->SetPosition({0.0f, f * GameplayConfiguration::instance().FloorHeight, 0.0f});
    AllBlocks = {};
}

void Floor::AddBlock(Block* block) {
    block->currentFloor = this;
    AllBlocks.emplace_back(block);
    block->transform()->SetParent(transform(), true);
}

void Floor::RemoveBlock(Block* _block) {
    auto it = std::find(AllBlocks.begin(), AllBlocks.end(), _block);
    if (it != AllBlocks.end()) AllBlocks.erase(it);
    _block->transform()->SetParent(nullptr, true);
}

std::vector<Block*> Floor::Blocks() const {
    std::vector<Block*> blocks;
    for (const auto& b : AllBlocks)
        if (b) blocks.push_back(b.get());
    return blocks;
}

int Floor::BlockCount() const {
    return static_cast<int>(std::count_if(AllBlocks.begin(), AllBlocks.end(),
                                          [](const engine::Ref<Block>& b) { return bool(b); }));
}

// The support rule: empty, two or more blocks, or a single block in the centre slot.
bool Floor::IsSupported() const {
    std::vector<Block*> blocks = Blocks();
    if (blocks.size() != 1) return true;
    return blocks[0]->blockData->BlockPosition == BlockPosition::Center;
}

std::optional<std::vector<Block*>> Floor::GetBlockPossibleToSafelyRemove() const {
    std::vector<Block*> blocks = Blocks();
    switch (blocks.size()) {
        case 0:
            return std::nullopt;
        case 1:
            // Taking the last block empties the floor, and an empty floor stands.
            return blocks;
        case 2: {
            BlockPosition p0 = blocks[0]->blockData->BlockPosition;
            BlockPosition p1 = blocks[1]->blockData->BlockPosition;
            if (p0 == BlockPosition::Center) return std::vector<Block*>{blocks[1]};
            if (p1 == BlockPosition::Center) return std::vector<Block*>{blocks[0]};
            return std::nullopt;  // two edge blocks: either one would be left alone
        }
        default:
            return std::vector<Block*>{blocks[0], blocks[2]};
    }
}

}  // namespace game
