// GameplayDice: the base of the rule variants, a component that the block selection flow adds
// to its own object, one per level. It holds the current throw (the up face of every die, the
// faces still available, one availability flag per die) and judges taps through the overridable
// operations below; the base judges nothing and throws nothing. Destroyed when the next level's
// rules are installed.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"
#include "game/core/level_so.h"

namespace game {

class Block;
class Tower;

class GameplayDice : public engine::Component {
  public:
    // Whether the tapped block may be taken now.
    virtual bool IsMoveAvailable(Block* _block);
    // The block has left the tower model: consume dice, maybe throw again.
    virtual void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    // A new throw of every die.
    virtual void Reroll();
    // Tells the block looks which blocks can be taken (clear: none are marked).
    virtual void MarkClickableBlocks(bool clear);

    // Whether the dice left would take the block, without a refusal's feedback: a face of its
    // colour and shape (the double-coding rules: a die of each). False for a block without a
    // record. Tests, the tutorial's hand and the autoplayer ask this too.
    virtual bool DiceAllow(const Block* _block) const;

    void OnTowerReady(engine::Ref<Tower> _tower);
    // The lowest available die whose face matches the block; -1 when none does.
    int GetIndexOf(const Block* _block) const;
    // The lowest available die of the block's colour (checkOnlyColor, which wins when both are
    // set) or of its shape (checkOnlyShape); -1 when none, or when neither flag is set.
    int GetIndexOf(const Block* _block, bool checkOnlyColor, bool checkOnlyShape) const;
    void OnClickableBlocksForceUpdate();

    engine::Ref<Tower> currentTower;
    LevelSOPtr currentLevelSO;
    // Die i shows AllDices[i]; AllDicesLeft is the faces of the dice whose DicesLeft flag is
    // still set, in die order. Separate lists: consuming never changes AllDices.
    BlockDataList AllDices;
    BlockDataList AllDicesLeft;
    std::vector<bool> DicesLeft;

  protected:
    // Variants call these first in their own OnEnable / OnDisable, and add their own
    // subscriptions to subscriptions_ (cleared here).
    void OnEnable() override;
    void OnDisable() override;
    BusSubscriptions subscriptions_;

    // Up faces for n dice from the blocks the tower can lose safely; from any block when no
    // floor offers one. Empty only when the tower holds no block (or n is 0).
    BlockDataList SafeUpFaces(int n) const;
    // The tower is down to the blocks that win the level: once gravity has run the level is
    // decided, and no further move is needed.
    bool AtWinningCount() const;
    // Makes `upDicesSides` the current throw, every die available.
    void SetThrow(const BlockDataList& upDicesSides);
    // Marks die k used: its flag, OnDiceUsed(k), then its face leaves AllDicesLeft (position
    // `left` there).
    void UseDie(int k, size_t left);
    // Shuffles the tower's dealt records in place and returns them (empty without a tower).
    const BlockDataList& ShuffleDealt();
    // `count` entries cycling through `dealt`; empty when nothing was dealt.
    static BlockDataList Cycle(const BlockDataList& dealt, int count);
    static void SendClickableBlocks(std::shared_ptr<const BlockDataList> list);
    // Marks the blocks matching a die left (clear: none). A copy of the faces: the list is
    // read during the broadcast only, and a receiver that kept it must not see later throws.
    void MarkDiceLeft(bool clear) const;
    static void SendSetDices(int diceCount, BlockDataList allDicesSides,
                             BlockDataList upDicesSides);
};

// The block's record, or null for a block that is gone or was never dealt one.
const BlockData* RecordOf(const Block* block);

}  // namespace game
