// ShopScreen: the shop, on the root of the Shop screen (opened from the map). It offers the
// tower themes of Rewards.json (bought once, then chosen at will) and packs of hints, each as
// a row made from the ShopRow template; buying and choosing go through the game manager, which
// pays and saves. The screen shows what it is told and refreshes after every purchase.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "game/gui/shop_row.h"

namespace engine {
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

struct ThemeSO;

class ShopScreen : public engine::Component {
  public:
    // Bound by the template.
    engine::Ref<engine::ScrollView> list;
    engine::Ref<engine::RectTransform> rowsParent;
    engine::Ref<engine::Label> coinsText;
    // Designer values ("shopScreen": {...}).
    float rowPitch = 240.0f;
    std::string priceFormat = "{price} <sprite=13>";
    std::string useText = "USE", inUseText = "IN USE";
    std::string hintTitleFormat = "{count} HINTS";
    std::string hintDetailFormat = "You have {hints}.";
    std::string themeDetailText;
    glm::vec4 buyColor{0.95f, 0.66f, 0.23f, 1.0f};   // an offer's button: to buy
    glm::vec4 useColor{0.18f, 0.68f, 0.37f, 1.0f};   // an owned theme, to choose
    glm::vec4 inUseColor{0.54f, 0.58f, 0.65f, 1.0f}; // the theme shown  // under a theme's title; its blocks show the rest
    static constexpr auto fields = std::tuple{
        engine::Field{"rowPitch", &ShopScreen::rowPitch, engine::Float{.min = 40.0f, .max = 600.0f}},
        engine::Field{"priceFormat", &ShopScreen::priceFormat},
        engine::Field{"useText", &ShopScreen::useText},
        engine::Field{"inUseText", &ShopScreen::inUseText},
        engine::Field{"hintTitleFormat", &ShopScreen::hintTitleFormat},
        engine::Field{"hintDetailFormat", &ShopScreen::hintDetailFormat},
        engine::Field{"themeDetailText", &ShopScreen::themeDetailText},
        engine::Field{"buyColor", &ShopScreen::buyColor},
        engine::Field{"useColor", &ShopScreen::useColor},
        engine::Field{"inUseColor", &ShopScreen::inUseColor},
    };

    // Buys the theme, or chooses it when it is owned (the row's button).
    void ThemeAction(const std::string& name);
    void BuyHints();
    void Refresh();
    void Close();

  protected:
    void Awake() override;

  private:
    void ShowTheme(ShopRow& row, const ThemeSO& theme) const;

    std::vector<engine::Ref<ShopRow>> themeRows_;
    std::vector<std::string> themeNames_;
    engine::Ref<ShopRow> hintRow_;
};

}  // namespace game
