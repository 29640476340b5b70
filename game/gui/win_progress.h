// WinProgress: the win card's progress lines, beside WinScreen on the GameoverWin screen: the
// stars this game earned, the level's best so far, the combo bonus the level paid and the
// stars rule. It only shows what the game manager rated (GameManager::LastWin) when the card
// was made; the stars' colours are Rewards.json's. Added to the win screen by its recipe.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class WinProgress : public engine::Component {
  public:
    // Bound by the win screen's template.
    std::array<engine::Ref<engine::UiImage>, 3> starImages;
    // Their designer texts carry "{stars}" and "{coins}" marks; one of the two best lines
    // shows, as this game beat the best or not.
    engine::Ref<engine::Label> bestText, newBestText, comboText;

  protected:
    void Start() override;
};

}  // namespace game
