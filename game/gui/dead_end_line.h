// DeadEndLine: the HUD's short line for a throw that leaves no safe pull. Once the dice have
// landed and after every move, when none of the blocks the dice allow can be taken without a
// floor losing its support, it shows what is left to do (the re-throw too under rules that
// have one); a new throw or a pull hides it. It judges nothing for the rules.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"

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
    std::string restartText;  // text key: rules without a re-throw
    std::string rerollText;   // text key: rules with one
    static constexpr auto fields = std::tuple{
        engine::Field{"restartText", &DeadEndLine::restartText, engine::TextKey{}},
        engine::Field{"rerollText", &DeadEndLine::rerollText, engine::TextKey{}},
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
