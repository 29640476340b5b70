// LoseScreen: the screen of a lost level, on the root of the GameoverLose screen. It shows the
// level just lost, why (a fallen tower, or dice that name no block) and the coins, and its
// button plays the same level again.
#pragma once

#include <tuple>

#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class LoseScreen : public engine::Component {
  public:
    // Designer values, bound by the screen's template.
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> coinsText;
    // The title and hint of each kind of loss; the one that happened is shown.
    engine::Ref<engine::GameObject> fellTitle, fellHint;
    engine::Ref<engine::GameObject> noMoveTitle, noMoveHint;
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    void RestartButtonClick();

  protected:
    void Awake() override;
};

}  // namespace game
