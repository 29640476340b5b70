// DeadEndLine: the HUD's short line for a throw that leaves no safe pull. Once the dice have
// landed and after every move, when the level's match says no block the dice allow can be
// pulled safely, it names exactly the ways out the match offers now (a re-throw that can be
// bought, an unlocked chest, a restart); a new throw or a pull hides it. It judges nothing.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "game/core/block_data.h"
#include "game/core/bus_subscriptions.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class Block;

class DeadEndLine : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Label> text;
    std::string restartText;      // text keys: only a restart is left
    std::string rerollText;       // a re-throw for sale, or a restart
    std::string chestText;        // the unlocked chest, or a restart
    std::string rerollChestText;  // all three
    static constexpr auto fields = std::tuple{
        engine::Field{"restartText", &DeadEndLine::restartText, engine::TextKey{},
                      "the dead-end line when only a restart is left"},
        engine::Field{"rerollText", &DeadEndLine::rerollText, engine::TextKey{},
                      "the line when a re-throw is for sale, or a restart"},
        engine::Field{"chestText", &DeadEndLine::chestText, engine::TextKey{},
                      "the line when the chest is unlocked, or a restart"},
        engine::Field{"rerollChestText", &DeadEndLine::rerollChestText, engine::TextKey{},
                      "the line when all three are open"},
    };

    // Shows or hides the line for the current dice and tower.
    void Judge();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Hide();
    void OnLockInput(bool locked);
    void OnSetDices(int, BlockDataList, BlockDataList);
    void OnBlockRemoved(engine::Ref<Block>, glm::vec3);

    BusSubscriptions subscriptions_;
};

}  // namespace game
