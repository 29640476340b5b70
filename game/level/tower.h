// Tower: the live model of one level's tower, the component of the tower template. It owns
// its floors (children objects), the chest on top and the block counts. Built by the level
// manager at every level start and destroyed when the next level is built.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/block_data.h"
#include "game/core/level_so.h"
#include "game/model/board.h"

namespace game {

class Floor;
class Block;
class Treasure;

class Tower : public engine::Component {
  public:
    // Construction (level start).
    void CreateBlocks(LevelSOPtr _currentLevelSO);
    void CreateTreasureOnTop(const LevelSOPtr& currentLevelSO);
    void SetupBlocks(BlockDataList allBlocksData);
    int GetStartNumberOfBlocks() const { return startNumberOfBlocks; }
    int GetCurrentNumberOfBlocks() const { return currentNumberOfBlocks; }

    // Queries on the current shape; k is the lowest empty floor (the floor count if none).
    int FindTowerHeight() const;
    glm::vec3 FindTowerTopPosition() const;
    Floor* FindTowerTopFloor() const;
    bool FindBlockByBlockData(const BlockData& bd) const;
    // Dice faces: diceCount of the candidates' own records in shuffled order, repeating in
    // that order when there are fewer candidates than dice, and empty when there is no
    // candidate (a throw is never built from nothing). _Double draws from the blocks each
    // floor can lose safely, _Reroll from every block, bottom floor first.
    BlockDataList GetPossibleUpBlockData_Double(int diceCount) const;
    BlockDataList GetPossibleUpBlockData_Reroll(int diceCount) const;
    // Takes a standing block out of the model (its floor's list and the count).
    void RemoveBlock(Block* block);

    // The tower as a board: its floors as they list their blocks now, each block under its id,
    // and the records of the blocks taken already (the dice's sides still show them).
    Board Snapshot() const;
    // A block of this tower by its id; null when it is gone or there is none.
    Block* BlockById(int id) const;
    // The record dealt to block `id` (kept after the block is gone); null when none.
    BlockDataPtr RecordById(int id) const;
    // The ids of initialBlocksData's records, in its order; and the records put in an order.
    std::vector<int> DealtIds() const;
    void SetDealtOrder(const std::vector<int>& ids);
    // Whether pulling the block leaves the tower standing once every drop has landed.
    bool IsSafeToRemove(const Block* block) const;

    // The fall check after a move: broadcasts the outcome, and on a fall lets physics take over.
    void CheckForTowerFall();
    // Whether a floor has lost its support now (the fall check would find it), without a word.
    bool HasUnsupportedFloor() const;

    // Floors of the tower, bottom first, for the length of a call.
    Floor* floor(int index) const;
    int floorCount() const { return static_cast<int>(AllFloors.size()); }

    std::vector<engine::Ref<Floor>> AllFloors;
    // The chest on top: it registers here when it wakes, and counts for chestLevel. The
    // tower knows only its object: a fall frees its body with the blocks'.
    engine::Ref<Treasure> treasure;
    LevelSOPtr chestLevel;
    engine::Ref<engine::GameObject> chestObject;
    BlockDataList initialBlocksData;

  private:
    static BlockDataList DealFaces(BlockDataList candidates, int diceCount);
    void SpawnBlocks(Floor* floor, BlockArrangement blockArrangement);
    static std::array<bool, 3> GetBlockArrangements(BlockArrangement blockArrangement);
    void StartTowerFall();

    std::vector<engine::Ref<Block>> blocksById_;
    std::vector<BlockDataPtr> recordsById_;
    int startNumberOfBlocks = 0;
    int currentNumberOfBlocks = 0;
    LevelSOPtr currentLevelSO;
    int blockId = 0;
};

}  // namespace game
