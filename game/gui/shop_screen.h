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
#include "engine/text/text_key.h"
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
    // Keys of the string tables.
    std::string priceFormat;       // {price}: coins
    std::string useText, inUseText;
    std::string hintTitleFormat;   // {count}: hints in a pack
    std::string hintDetailFormat;  // {hints}: hints the player has
    std::string themeDetailText;   // none: a theme's blocks say it
    glm::vec4 buyColor{0.95f, 0.66f, 0.23f, 1.0f};   // an offer's button: to buy
    glm::vec4 useColor{0.18f, 0.68f, 0.37f, 1.0f};   // an owned theme, to choose
    glm::vec4 inUseColor{0.54f, 0.58f, 0.65f, 1.0f}; // the theme shown  // under a theme's title; its blocks show the rest
    static constexpr auto fields = std::tuple{
        engine::Field{"rowPitch", &ShopScreen::rowPitch, engine::Float{.min = 40.0f, .max = 600.0f},
                      "canvas units from one offer's top to the next's"},
        engine::Field{"priceFormat", &ShopScreen::priceFormat, engine::TextKey{},
                      "an offer's button: {price} in coins"},
        engine::Field{"useText", &ShopScreen::useText, engine::TextKey{},
                      "an owned theme's button"},
        engine::Field{"inUseText", &ShopScreen::inUseText, engine::TextKey{},
                      "the shown theme's button"},
        engine::Field{"hintTitleFormat", &ShopScreen::hintTitleFormat, engine::TextKey{},
                      "the hint pack's title: {count} hints"},
        engine::Field{"hintDetailFormat", &ShopScreen::hintDetailFormat, engine::TextKey{},
                      "under the hint pack: {hints} the player has"},
        engine::Field{"themeDetailText", &ShopScreen::themeDetailText, engine::TextKey{true},
                      "under a theme's title (may be empty)"},
        engine::Field{"buyColor", &ShopScreen::buyColor,
                      "an offer's button while it can be bought"},
        engine::Field{"useColor", &ShopScreen::useColor,
                      "an owned theme's button"},
        engine::Field{"inUseColor", &ShopScreen::inUseColor,
                      "the shown theme's button"},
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
