/*
 * Builds the floors and blocks of a level, hands the blocks their dealt records, and answers which
 * blocks can be taken and whether the tower stands. CreateBlocks must run before SetupBlocks,
 * which walks the floors and ids made there. Blocks and records are each looked up by block id,
 * and a taken block's record stays in its place. Snapshot turns the live floors and those kept
 * records into a Board, on which the safety of a pull is judged. CheckForTowerFall announces the
 * verdict and, on a fall, sets the bodies free.
 */
#include "game/level/tower.h"

#include <algorithm>

#include <cassert>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/assets_configuration.h"
#include "game/core/collections_extensions.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"

namespace game {

namespace {

float FloorHeight() {
    return GameplayConfiguration::instance().FloorHeight;
}

// Slot of the j-th listed block of a floor as built, by its layout.
BlockPosition BuiltPosition(BlockArrangement arrangement, size_t j) {
    using P = BlockPosition;
    // Here j counts the blocks that were built, not the slots: on a TwoRight floor the first block
    // (j = 0) sits in the centre and the second at the positive edge.
    switch (arrangement) {
        case BlockArrangement::TwoLeft:
            return j == 0 ? P::Negative : P::Center;
        case BlockArrangement::TwoRight:
            return j == 0 ? P::Center : P::Positive;
        case BlockArrangement::TwoEdges:
            return j == 0 ? P::Negative : P::Positive;
        case BlockArrangement::OneCenter:
            return P::Center;
        case BlockArrangement::FullFloor:
        default:
            // On a full floor the two counts agree, so j is the slot itself; this relies on
            // BlockPosition's values running 0, 1, 2 in slot order.
            return static_cast<P>(j);
    }
}

}  // namespace

void Tower::CreateBlocks(LevelSOPtr _currentLevelSO) {
    currentLevelSO = std::move(_currentLevelSO);
    // Level assets are checked when they are loaded (CheckLevel).
    assert(static_cast<int>(currentLevelSO->blockArrangement.size()) >=
           currentLevelSO->towerHeight);
    AllFloors = {};
    blocksById_.clear();
    recordsById_.clear();
    // Ids start again at 0 together with the emptied lists, since an id is also the block's index
    // in them.
    blockId = 0;
    for (int f = 0; f < currentLevelSO->towerHeight; ++f) {
        engine::GameObject* go =
            gameObject()->scene()->CreateGameObject("Floor_" + std::to_string(f));
        go->transform()->SetParent(transform(), true);
        Floor* floor = go->AddComponent<Floor>();
        floor->Setup(f, currentLevelSO->blocksInFloor);
        // The way back to the tower lets a floor judge a pull by the whole board instead of by
        // itself alone.
        floor->tower = this;
        AllFloors.emplace_back(floor);
        SpawnBlocks(floor, currentLevelSO->blockArrangement[f]);
    }
    currentNumberOfBlocks = startNumberOfBlocks;
}

void Tower::SpawnBlocks(Floor* floor, BlockArrangement blockArrangement) {
    std::array<bool, 3> mask = GetBlockArrangements(blockArrangement);
    const std::string& blockTemplate = AssetsConfiguration::instance().BlockPrefab;
    for (int i = 0; i < currentLevelSO->blocksInFloor; ++i) {
        // The mask has three entries, so blocksInFloor must not exceed three. Empty slots use up
        // no id.
        if (!mask[i]) continue;
        engine::GameObject* go = engine::Templates::Instantiate(blockTemplate);
        Block* block = go ? go->GetComponent<Block>() : nullptr;
        // A bad template ends this floor only: it keeps the blocks it already has, and
        // CreateBlocks goes on to the next one.
        if (!block) {
            engine::Log::Error("block template \"" + blockTemplate + "\" has no Block component");
            if (go) engine::Destroy(go);
            return;
        }
        // The id is the index the block gets in blocksById_ on the next line; blockId moves on
        // only in the naming below, so the two stay in step.
        block->id = blockId;
        blocksById_.emplace_back(block);
        go->SetName(go->name() + "_" + std::to_string(blockId++));
        // AddBlock keeps the world pose when it changes the parent, so the local position has to
        // be set after it.
        floor->AddBlock(block);
        ++startNumberOfBlocks;
        // Slots 0, 1 and 2 become offsets -1, 0 and 1, which centres the row on the tower's axis.
        // The row runs along x on _Z floors and along z on the others, so neighbouring floors
        // cross.
        float o = static_cast<float>(i - 1);
        if (floor->BlockOrientation == BlockOrientation::_Z) {
            go->transform()->SetLocalPosition({o, 0.0f, 0.0f});
            go->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        } else {
            go->transform()->SetLocalPosition({0.0f, 0.0f, o});
            go->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        }
    }
}

std::array<bool, 3> Tower::GetBlockArrangements(BlockArrangement blockArrangement) {
    return FilledSlots(blockArrangement);
}

void Tower::CreateTreasureOnTop(const LevelSOPtr& level) {
    chestLevel = level;
    // Cleared before the chest is made: nothing below sets it, so the check after Instantiate
    // passes only if the new chest has registered itself during that call.
    treasure = nullptr;
    engine::GameObject* go = engine::Templates::Instantiate(level->TreasurePrefab, transform());
    chestObject = go;
    if (!treasure) {
        engine::Log::Error("chest template \"" + level->TreasurePrefab + "\" has no Treasure");
        return;
    }
    // Floor f stands at f times the floor height, so this is where one more floor would begin.
    go->transform()->SetPosition({0.0f, level->towerHeight * FloorHeight(), 0.0f});
}

void Tower::SetupBlocks(BlockDataList allBlocksData) {
    initialBlocksData = std::move(allBlocksData);
    // The index of the floor's first record. With floors of 3 and 2 blocks, the second floor takes
    // records 3 and 4 and the third starts at 5. If the records run out, the remaining blocks get
    // none.
    size_t k = 0;
    for (size_t f = 0; f < AllFloors.size(); ++f) {
        Floor* floor = AllFloors[f].get();
        BlockArrangement a = currentLevelSO->blockArrangement[f];
        std::vector<Block*> blocks = floor->Blocks();
        for (size_t j = 0; j < blocks.size() && k + j < initialBlocksData.size(); ++j) {
            const BlockDataPtr& record = initialBlocksData[k + j];
            // The slot is told from the block's place in the list, so this must run while the
            // floors are still as built. Slot and orientation are written before SetupBlock, whose
            // onSetup hook shows the record.
            record->BlockPosition = BuiltPosition(a, j);
            record->BlockOrientation = floor->BlockOrientation;
            blocks[j]->SetupBlock(record, floor);
            if (int id = blocks[j]->id; id >= 0) {
                // Ids skipped by the growth hold null until their own record comes.
                if (id >= static_cast<int>(recordsById_.size())) recordsById_.resize(id + 1);
                recordsById_[id] = record;
            }
        }
        k += blocks.size();
    }
}

Floor* Tower::floor(int index) const {
    // An index outside the tower throws here instead of reading past the list.
    return AllFloors.at(index).get();
}

// Counts the floors below the lowest empty one: with five floors and floor 3 empty the height is
// 3, whatever floor 4 holds.
int Tower::FindTowerHeight() const {
    for (size_t k = 0; k < AllFloors.size(); ++k)
        if (AllFloors[k]->IsEmptyFloor()) return static_cast<int>(k);
    return static_cast<int>(AllFloors.size());
}

glm::vec3 Tower::FindTowerTopPosition() const {
    return {0.0f, FindTowerHeight() * FloorHeight(), 0.0f};
}

Floor* Tower::FindTowerTopFloor() const {
    if (AllFloors.empty()) return nullptr;
    int k = FindTowerHeight();
    // This is the lowest empty floor if there is one, so the result may hold no blocks; a tower
    // without gaps gives its last floor.
    return k < floorCount() ? AllFloors[k].get() : AllFloors.back().get();
}

bool Tower::FindBlockByBlockData(const BlockData& bd) const {
    for (const auto& floor : AllFloors)
        for (Block* block : floor->Blocks())
            if (block->blockData && block->blockData->Matches(bd)) return true;
    return false;
}

// Deals only from blocks that can be taken safely at this moment, whereas the reroll below draws
// on every standing block that has a record.
BlockDataList Tower::GetPossibleUpBlockData_Double(int diceCount) const {
    BlockDataList candidates;
    for (int id : Snapshot().SafeBlocks())
        if (BlockDataPtr record = RecordById(id)) candidates.push_back(record);
    return DealFaces(std::move(candidates), diceCount);
}

BlockDataList Tower::GetPossibleUpBlockData_Reroll(int diceCount) const {
    BlockDataList candidates;
    for (const auto& floor : AllFloors) {
        if (!floor) continue;
        for (Block* block : floor->Blocks())
            if (block->blockData) candidates.push_back(block->blockData);
    }
    return DealFaces(std::move(candidates), diceCount);
}

BlockDataList Tower::DealFaces(BlockDataList candidates, int diceCount) {
    CollectionsExtensions::Shuffle(candidates);
    BlockDataList faces;
    // Also keeps the remainder below from dividing by zero.
    if (candidates.empty()) return faces;
    // With more dice than candidates the shuffled list starts over: two candidates A and B on
    // three dice give A, B, A.
    for (int i = 0; i < diceCount; ++i) faces.push_back(candidates[i % candidates.size()]);
    return faces;
}

// Takes the block out of the model only. Its object, its record and its entry in blocksById_ stay,
// and its currentFloor still names the floor it left.
void Tower::RemoveBlock(Block* block) {
    if (Floor* floor = block->currentFloor.get()) floor->RemoveBlock(block);
    --currentNumberOfBlocks;
}

Board Tower::Snapshot() const {
    const int slots = currentLevelSO ? currentLevelSO->blocksInFloor : Board::kMaxSlots;
    Board board(floorCount(), slots);
    auto pieceOf = [](const BlockData& r) {
        return Piece{r.BlockColor, r.BlockShape, r.BlockOrientation, r.BlockPosition};
    };
    // The standing blocks go in first, because the pass after this one asks the board which ids
    // stand and keeps the records of the others.
    for (int f = 0; f < floorCount(); ++f) {
        const Floor* floor = AllFloors[f].get();
        if (!floor) continue;
        for (Block* block : floor->Blocks())
            if (block->blockData && block->id >= 0) board.Add(f, block->id, pieceOf(*block->blockData));
    }
    // The taken blocks keep their records for the dice's sides.
    for (int id = 0; id < static_cast<int>(recordsById_.size()); ++id)
        if (recordsById_[id] && !board.Standing(id)) board.Keep(id, pieceOf(*recordsById_[id]));
    return board;
}

Block* Tower::BlockById(int id) const {
    // An id out of range, such as the -1 of a block no tower built, gives null.
    return id >= 0 && id < static_cast<int>(blocksById_.size()) ? blocksById_[id].get() : nullptr;
}

BlockDataPtr Tower::RecordById(int id) const {
    return id >= 0 && id < static_cast<int>(recordsById_.size()) ? recordsById_[id] : nullptr;
}

std::vector<int> Tower::DealtIds() const {
    std::vector<int> ids;
    // Records are matched by identity, not by colour or shape, so two blocks that look alike still
    // give their own ids. A record that no block received is left out.
    for (const BlockDataPtr& record : initialBlocksData)
        for (int id = 0; id < static_cast<int>(recordsById_.size()); ++id)
            if (recordsById_[id] == record) {
                ids.push_back(id);
                break;
            }
    return ids;
}

void Tower::SetDealtOrder(const std::vector<int>& ids) {
    BlockDataList records;
    for (int id : ids)
        if (BlockDataPtr record = RecordById(id)) records.push_back(std::move(record));
    // The new order is taken only if it is complete. With 54 records dealt, 54 ids of which one is
    // unknown yield 53 records, and the old order stays.
    if (records.size() == initialBlocksData.size()) initialBlocksData = std::move(records);
}

bool Tower::IsSafeToRemove(const Block* block) const {
    // Builds a new board on each call; to test many blocks, take one Snapshot and ask that.
    return block && block->id >= 0 && Snapshot().IsSafe(block->id);
}

void Tower::CheckForTowerFall() {
    if (HasUnsupportedFloor()) {
        // Sent before the bodies are set free. The message also goes out with false when the tower
        // stands, so each check gives its listeners an answer.
        Bus<Message::OnTowerFall>::Broadcast(true);
        StartTowerFall();
        return;
    }
    Bus<Message::OnTowerFall>::Broadcast(false);
}

bool Tower::HasUnsupportedFloor() const {
    return std::ranges::any_of(AllFloors, [](const auto& floor) { return !floor->IsSupported(); });
}

void Tower::StartTowerFall() {
    // Only blocks still listed by a floor are freed; one already taken is no longer among them and
    // keeps its state.
    for (const auto& floor : AllFloors)
        for (Block* block : floor->Blocks()) block->SetKinematic(false);
    if (engine::GameObject* chest = chestObject.get())
        if (auto* body = chest->GetComponent<engine::RigidBody>()) body->SetKinematic(false);
}

}  // namespace game
