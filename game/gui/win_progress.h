// WinProgress: the win card's progress lines, beside WinScreen on the GameoverWin screen: the
// stars this game earned, the level's best so far, the combo bonus the level paid and the
// stars rule. It only shows what the game manager rated (GameManager::LastWin) when the card
// was made.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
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
    engine::Ref<engine::Label> bestText, comboText;
    // Designer values ("winProgress": {...}).
    glm::vec4 starOnColor{1.0f, 0.78f, 0.24f, 1.0f};
    glm::vec4 starOffColor{0.0f, 0.0f, 0.0f, 0.18f};
    std::string bestFormat = "Best: {stars} of 3 stars, {coins} coins";
    std::string newBestFormat = "New best! {stars} of 3 stars, {coins} coins";
    std::string comboFormat = "Combo bonus +{coins}";
    static constexpr auto fields = std::tuple{
        engine::Field{"starOnColor", &WinProgress::starOnColor},
        engine::Field{"starOffColor", &WinProgress::starOffColor},
        engine::Field{"bestFormat", &WinProgress::bestFormat},
        engine::Field{"newBestFormat", &WinProgress::newBestFormat},
        engine::Field{"comboFormat", &WinProgress::comboFormat},
    };

  protected:
    void Start() override;
};

}  // namespace game
