// GameplayDice_Reroll: the rules of Reroll levels. Dice show any block of the tower, safe or
// not; a refused tap shakes the block; every accepted removal raises a combo that only a paid
// re-throw resets; the re-throw button is offered once the first die of a throw is used; the
// blocks that can be taken are marked when the gameplay tuning asks for it; no new throw is
// made once the tower is down to the winning block count.
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_Reroll : public GameplayDice {
  public:
    bool IsMoveAvailable(Block* _block) override;
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint) override;
    void Reroll() override;
    void MarkClickableBlocks(bool clear) override;
    void OnLevelReady(LevelSOPtr _levelSO);
    // The paid re-throw: every die again, the combo back to 0 (not announced).
    void ManualReroll();
    void ComboUp();
    void ResetCombo();

    // Accepted removals since the level's first throw or the last paid re-throw.
    int combo = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
