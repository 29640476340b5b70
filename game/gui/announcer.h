// Announcer: tells a screen reader what changed, in the player's language (the string tables'
// say.* texts, game/gui/game_texts.h): the dice thrown (their faces), a block taken (and how
// many are left), the level won or lost, the coin count after a payout or a purchase. A scene
// component beside the screens; it shows nothing and decides nothing, it only listens to the bus
// while active.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/block_data.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class Block;

class Announcer : public engine::Component {
  public:
    // "orange circle", "orange" (a colour die), "circle" (a shape die), in the player's
    // language; a colour or shape beyond the named six is left out.
    static std::string FaceName(const BlockData& face);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnSetDices(int count, BlockDataList all, BlockDataList up);
    void OnBlockRemoved(engine::Ref<Block> block, glm::vec3 hitPoint);
    void OnGameStatePreChange(GameState newState, GameState previousState);
    void OnCoinsUpdated(bool withAnim);

    BusSubscriptions subscriptions_;
    // A loss is said a frame later, once it is clear it was no restart (which passes through
    // the lose state within one call).
    bool lossPending_ = false;
};

}  // namespace game
