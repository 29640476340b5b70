// GameplayDice_DoubleCoding: the rules of double-coding levels. Colour dice (dice 0 to Nc - 1)
// show only a colour, shape dice (Nc to Nc + Ns - 1) only a shape; a block needs an available
// die of its colour and one of its shape and uses up the lowest of each. With two dice left
// the level is lost when no block carries what they show; with one or none left the next
// throw follows. Blocks are always marked; refusals are silent.
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_DoubleCoding : public GameplayDice {
  public:
    bool IsMoveAvailable(Block* _block) override;
    bool DiceAllow(const Block* _block) const override;
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint) override;
    void Reroll() override;
    void MarkClickableBlocks(bool clear) override;
    void OnLevelReady(LevelSOPtr _levelSO);
    // Two dice left: loses the level when no block has the colour and the shape they show.
    void CheckForPossibleMove();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
