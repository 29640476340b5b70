// RuleCards: opens the rule card for a level whose rule set the player meets for the first
// time (the first Reroll and the first double-coding level), once: the record remembers each
// card shown and is saved at once, so a restart of the game does not show it again. The card
// closes by its button or when the level is left.
#pragma once

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"
#include "game/core/level_so.h"

namespace game {

class RuleCards : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelReady(LevelSOPtr _levelSO);
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);

    LevelSOPtr level_;
    BusSubscriptions subscriptions_;
};

}  // namespace game
