// ShopRow: one offer of the shop, on the root of the ShopRow template: a tower theme (a few
// blocks in its colours and symbols) or a pack of hints, with its action button (the price,
// USE or IN USE). The shop screen makes one per offer and tells it what to show.
#pragma once

#include <array>
#include <functional>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/component.h"
#include "engine/text/texts.h"

namespace engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace game {

class ShopRow : public engine::Component {
  public:
    static constexpr int kSwatches = 4;
    // Bound by the template.
    engine::Ref<engine::Label> titleText, detailText, actionText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::UiImage> actionPlate;
    std::array<engine::Ref<engine::UiImage>, kSwatches> swatches, symbols;
    engine::Ref<engine::GameObject> hintIcon;
    // The action button's colours, given by the shop.
    glm::vec4 buyColor{1.0f}, useColor{1.0f}, inUseColor{1.0f};

    enum class Action { Buy, Use, InUse };
    // The action button shows the text of `textKey` filled by `args` in the colour of
    // `action`, is named `buttonName`, and takes taps unless the offer is in use or `possible`
    // is false (too few coins).
    void ShowAction(Action action, const std::string& textKey, engine::TextArgs args,
                    const std::string& buttonName, bool possible = true);
    std::function<void()> onAction;
    // Once its nodes are bound: the action button calls onAction.
    void Bound();
};

}  // namespace game
