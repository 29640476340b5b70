// GameplayDice: the rule component of a level, the adapter between the scene and the level's
// Match (game/model). The block selection flow adds it to its own object, one per level; the
// variant's row (RuleSet) decides everything, this component mirrors the throw in the lists
// below and tells the scene what each move did (dice used, a new throw, the combo, marking).
// The subclasses name the three rule sets; a rule set without a class of its own gets this one.
// Destroyed when the next level's rules are installed.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/block_data.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/level_so.h"
#include "game/model/match.h"

namespace game {

class Block;
class Tower;

class GameplayDice : public engine::Component {
  public:
    // Lookups of a GameplayDice find its subclasses too.
    using TypeIdBase = GameplayDice;

    // Whether the tapped block may be taken now.
    virtual bool IsMoveAvailable(Block* _block);
    // The block has left the tower model: plays the pull's dice (used, a new throw, ...).
    virtual void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    // A new throw of every die.
    virtual void Reroll();
    // Tells the block looks which blocks can be taken (clear: none are marked).
    virtual void MarkClickableBlocks(bool clear);
    // Whether the dice left would take the block, without a refusal's feedback. False for a
    // block without a record. The tutorial's hand, the autoplayer and tests ask this too.
    virtual bool DiceAllow(const Block* _block) const;

    void OnLevelReady(LevelSOPtr _levelSO);
    void OnTowerReady(engine::Ref<Tower> _tower);
    // OnManualReroll: a new throw of every die, the combo back to 0 (not announced).
    void ManualReroll();
    // The lowest available die whose face matches the block; -1 when none does.
    int GetIndexOf(const Block* _block) const;
    // The lowest available die of the block's colour (checkOnlyColor, which wins when both are
    // set) or of its shape (checkOnlyShape); -1 when none, or when neither flag is set.
    int GetIndexOf(const Block* _block, bool checkOnlyColor, bool checkOnlyShape) const;
    void OnClickableBlocksForceUpdate();

    // The moves, for the block selection flow. TakeFromScene judges and takes a block that
    // still stands in the scene; its result is played when OnBlockRemoved comes. BuyReThrow's
    // new throw is played when OnManualReroll comes.
    MoveResult TakeFromScene(Block* block);
    MoveResult CollectChest();
    MoveResult BuyReThrow(int coins);
    // The level's match as the scene's tower stands now; null before the level's first throw.
    const Match* match() const;
    // Whether pulling the block is allowed and leaves the tower standing.
    bool AllowsSafely(const Block* block) const;

    engine::Ref<Tower> currentTower;
    LevelSOPtr currentLevelSO;
    // Die i shows AllDices[i]; AllDicesLeft is the faces of the dice whose DicesLeft flag is
    // still set, in die order. Separate lists: consuming never changes AllDices.
    BlockDataList AllDices;
    BlockDataList AllDicesLeft;
    std::vector<bool> DicesLeft;
    // Accepted pulls since the level's first throw or the last paid re-throw (rules with one).
    int combo = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    BusSubscriptions subscriptions_;

  private:
    void OnRerollVisible(bool visible);
    void PlayPull(const MoveResult& r);
    // Mirrors the match's throw and shows it (marking cleared, OnSetDices).
    void PlayThrow();
    void MirrorThrow(BlockDataList* sides);
    // Marks die k used: its flag, OnDiceUsed(k), then its face leaves AllDicesLeft.
    void UseDie(int k);
    static void SendClickableBlocks(std::shared_ptr<const BlockDataList> list);
    MatchSettings Settings() const;
    // Brings the match's board in line with the scene's tower.
    void Sync() const;

    mutable std::optional<Match> match_;
    const RuleSet* row_ = nullptr;
    std::optional<MoveResult> pendingPull_;
    bool pendingReThrow_ = false;
};

// The block's record, or null for a block that is gone or was never dealt one.
const BlockData* RecordOf(const Block* block);
// The record as the board sees it.
Piece PieceOf(const BlockData& record);

}  // namespace game
