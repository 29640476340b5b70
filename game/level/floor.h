// Floor: one storey of the tower, a component on its own object under the tower. It lists
// the blocks the model places in it, in order of arrival; the blocks are its transform's
// children, so they ride along when the floor sways. It runs its own shake and idle sway
// (the tower animator starts them). Created by the tower build, destroyed with the tower.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/core/block_data.h"

namespace game {

class Block;
class Tower;

class Floor : public engine::Component {
  public:
    // Index f, orientation from f's lowest bit, capacity, height f × FloorHeight, no blocks.
    void Setup(int f, int _maxBlockCount);
    // Lists the block last and makes it a child, keeping its world pose.
    void AddBlock(Block* block);
    // Unlists the first occurrence (if any) and detaches the block to the top level.
    void RemoveBlock(Block* _block);
    bool IsEmptyFloor() const { return BlockCount() == 0; }
    bool IsFullFloor() const { return BlockCount() == maxBlockCount; }
    // The blocks this floor offers (a single block; of two, the edge block beside a centre
    // one; of three, the first and third listed) whose pull leaves the whole tower standing
    // once every drop it causes has landed; none when no block qualifies. A floor of no tower
    // judges itself alone.
    std::optional<std::vector<Block*>> GetBlockPossibleToSafelyRemove() const;
    // Whether taking `block` is safe: it is among the blocks above.
    bool CanSafelyRemove(const Block* block) const;
    // Whether the floor stands as it is: empty, two or more blocks, or one in the centre.
    bool IsSupported() const;
    // The listed blocks, for the length of a call.
    std::vector<Block*> Blocks() const;
    int BlockCount() const;

    // The shake after a move: after shakeDelay × floorIndex, three swings of the world rotation
    // (about world z for _X, about x for _Z) from wherever the floor stands, back upright, then
    // the idle sway. Interrupts whatever ran, keeping the rotation of the moment.
    void AnimateShaking(game::BlockOrientation _blockOrientation, float angle);
    // The slow sway dying out about world z, 12 s after the floor's delay.
    void AnimateShakingIdle();
    // A finished shake hands over to the idle sway.
    void EndShaking();
    // Stops a running shake or sway where it stands (the tower has fallen).
    void StopShaking();
    // Under reduced motion: stops and stands upright, true; otherwise false.
    bool StandStill();

    int floorIndex = -1;
    // The tower that built the floor, whose board judges a pull's whole outcome.
    engine::Ref<Tower> tower;
    std::vector<engine::Ref<Block>> AllBlocks;
    game::BlockOrientation BlockOrientation = game::BlockOrientation::_X;
    // The running shake or idle sway; empty while the floor is still.
    engine::Sequence _shakeSequence;

  private:
    int maxBlockCount = 0;
};

}  // namespace game
