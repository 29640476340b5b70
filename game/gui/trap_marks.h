// TrapMarks: under double coding, marks on the tower the blocks whose pull would leave two dice
// that name no block (the level would be lost at once): a small warning badge over each, kept
// over its block while the camera and the tower move. Judged on the game model's own outcome
// of the pull, once the dice have landed and after every move; a pull or a new throw clears
// the marks. A component of the HUD; its badges live under the HUD's "TrapMarks" node.
#pragma once

#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "game/core/block_data.h"
#include "game/core/bus_subscriptions.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class Block;

class TrapMarks : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> container;  // where the badges are made
    glm::vec4 color{0.85f, 0.2f, 0.25f, 1.0f};
    float size = 72.0f;  // canvas units of a badge
    static constexpr auto fields = std::tuple{
        engine::Field{"color", &TrapMarks::color, "tint of a badge"},
        engine::Field{"size", &TrapMarks::size, "a badge's size in canvas units"},
    };

    // Marks the blocks whose pull loses now, or none.
    void Judge();
    // The blocks marked now.
    std::vector<Block*> Marked() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Clear();
    void OnLockInput(bool locked);
    void OnSetDices(int, BlockDataList, BlockDataList);
    void OnBlockRemoved(engine::Ref<Block>, glm::vec3);

    struct Mark {
        engine::Ref<Block> block;
        engine::Ref<engine::GameObject> badge;
    };
    std::vector<Mark> marks_;
    BusSubscriptions subscriptions_;
};

}  // namespace game
