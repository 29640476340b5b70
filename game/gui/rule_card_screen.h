// RuleCardScreen: the card that introduces a rule set the first time a level of it is played,
// on the root of the RuleCard screen: a title, a few lines on the new dice and buttons, and a
// button that closes it. Its texts per rule set are designer values: keys of the string tables.
#pragma once

#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "game/core/block_data.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class RuleCardScreen : public engine::Component {
  public:
    // Bound by the screen's template.
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> bodyText;
    engine::Ref<engine::Button> closeButton;
    // Designer values: each card's title and text.
    std::string rerollTitle, rerollText;
    std::string doubleCodingTitle, doubleCodingText;
    static constexpr auto fields = std::tuple{
        engine::Field{"rerollTitle", &RuleCardScreen::rerollTitle, engine::TextKey{},
                      "title of the re-throw rule card"},
        engine::Field{"rerollText", &RuleCardScreen::rerollText, engine::TextKey{},
                      "text of the re-throw rule card"},
        engine::Field{"doubleCodingTitle", &RuleCardScreen::doubleCodingTitle, engine::TextKey{},
                      "title of the colour-and-shape rule card"},
        engine::Field{"doubleCodingText", &RuleCardScreen::doubleCodingText, engine::TextKey{},
                      "text of the colour-and-shape rule card"},
    };

    // Whether the rule set has a card (Classic is the one the tutorial teaches).
    static bool HasCard(DiceGameplayType type);
    void Show(DiceGameplayType type);

  protected:
    void Awake() override;
};

}  // namespace game
