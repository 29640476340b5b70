// GameSounds: the sounds of the events the bus carries (a block pulled, a throw, the tower's
// fall, the chest's payout, a win or a loss) and of every UI button's click, and, every frame,
// the player's sound settings applied. Events off the bus (a drop landing, a refused tap, the
// dice landing, coins arriving, the chest unlocking) call Sounds::Play where they happen.
// One component in the scene.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"
#include "game/core/block_data.h"

namespace engine {
class Transform;
}

namespace game {

class Block;

class GameSounds : public engine::Component {
  public:
    void OnBlockRemoved(engine::Ref<Block> block, glm::vec3 hitPoint);
    void OnSetDices(int diceCount, BlockDataList allDicesSides, BlockDataList upDicesSides);
    void OnTowerFall(bool fall);
    void OnTreasureCoins(engine::Ref<engine::Transform> coinStart, int floor);
    void PostGameStateChange(GameState state, GameState previous);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    BusSubscriptions subscriptions;
    // A loss sounds a frame later, unless a restart has already moved on from it.
    bool lossHeard = false;
    bool clickHooked = false;
};

}  // namespace game
