// GameplayDice_Classic: the rules of Classic levels. Every die shows the colour and shape of a
// block the tower can lose safely at the moment of the throw; a block matching an available
// die may be taken and uses up the lowest such die; the last die used brings the next throw
// at once. The rules themselves answer no refusal; the blocks the dice name are marked only
// when the designer asks for it (MarkClickableBlocksClassic).
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_Classic : public GameplayDice {
  public:
    bool IsMoveAvailable(Block* _block) override;
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint) override;
    void Reroll() override;
    void MarkClickableBlocks(bool clear) override;
    void OnLevelReady(LevelSOPtr _levelSO);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
