// LoseScreen: the screen of a lost level, on the root of the GameoverLose screen. It shows the
// level just lost, why (a fallen tower, or the dice that name no block, drawn as the tray showed
// them) and the coins, and its button plays the same level again.
#pragma once

#include <tuple>

#include "engine/scene/component.h"
#include "game/core/block_data.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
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
    // The row the dice that named no block are drawn in, one tile each.
    engine::Ref<engine::RectTransform> noMoveDice;
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    void RestartButtonClick();
    // Draws these dice faces in the row (a colour die as its colour, a shape die as its shape).
    void ShowDice(const BlockDataList& faces);
    int diceShown() const { return diceShown_; }

  protected:
    void Awake() override;

  private:
    int diceShown_ = 0;
};

}  // namespace game
