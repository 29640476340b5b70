// DiceBox: a physical dice box, outside the game's flow: the throw recorder
// (game/dice/throw_recorder.h) drops real dice into one and records where they go. Throw()
// gathers the dice at the spawn point with the walls up, and after ThrowDelay releases them
// at random whole-degree turns and offsets; wallOffDelay later the walls go.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DiceBox : public engine::Component {
  public:
    void Throw();

    engine::Ref<engine::Transform> SpawnPointTR;
    std::vector<engine::Ref<engine::GameObject>> diceWallGo;
    std::vector<engine::Ref<engine::GameObject>> dicesGo;  // each with a rigid body
    float ThrowDelay = 1.0f;
    float wallOffDelay = 1.0f;

  private:
    void Release();
};

}  // namespace game
