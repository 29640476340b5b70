// ShopRow: one offer of the shop, on the root of the ShopRow template: a tower theme (a few
// blocks in its colours and symbols) or a pack of hints, with its action button (the price,
// USE or IN USE). The shop screen makes one per offer and tells it what to show.
#pragma once

#include <array>
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace game {

class MapRow;

class ShopRow : public engine::Component {
  public:
    static constexpr int kSwatches = 4;
    // Bound by the template.
    engine::Ref<engine::Label> titleText, detailText, actionText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::UiImage> actionPlate;
    std::array<engine::Ref<engine::UiImage>, kSwatches> swatches, symbols;
    engine::Ref<engine::GameObject> hintIcon;
    // Designer values ("shopRow": {...}).
    glm::vec4 buyColor{0.95f, 0.66f, 0.23f, 1.0f};
    glm::vec4 useColor{0.18f, 0.68f, 0.37f, 1.0f};
    glm::vec4 inUseColor{0.54f, 0.58f, 0.65f, 1.0f};
    static constexpr auto fields = std::tuple{
        engine::Field{"buyColor", &ShopRow::buyColor},
        engine::Field{"useColor", &ShopRow::useColor},
        engine::Field{"inUseColor", &ShopRow::inUseColor},
    };

    enum class Action { Buy, Use, InUse };
    // The action button shows `text` in the colour of `action`, is named `buttonName`, and
    // takes taps unless the offer is in use or `possible` is false (too few coins).
    void ShowAction(Action action, const std::string& text, const std::string& buttonName,
                    bool possible = true);
    std::function<void()> onAction;

  protected:
    void Awake() override;
};

}  // namespace game
