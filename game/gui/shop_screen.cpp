/*
 * Awake makes a row for each theme and one for the hint pack below them; Refresh then fills them
 * from the player's progress and the rewards configuration. A tap runs the row's onAction, which
 * acts through GameManager and refreshes the whole list, because spending coins on one offer can
 * put another out of reach. A theme's row and name share one index in two vectors, and the theme
 * itself is looked up by name when needed.
 */
#include "game/gui/shop_screen.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "game/core/assets_configuration.h"
#include "game/core/game_manager.h"
#include "game/core/rewards_configuration.h"
#include "game/core/theme_look.h"
#include "game/gui/gui_manager.h"

namespace game {

namespace {

// A label showing the text of `key` (none when empty) with its marks filled.
void ShowKey(engine::Label* label, const std::string& key, engine::TextArgs args = {}) {
    if (!label) return;
    if (key.empty())
        label->SetLiteral("");
    else
        label->SetKey(key, std::move(args));
}

// Places the row `index` pitches below the top: with a pitch of 100, index 2 stands at y = -200.
// Returns null without a parent, or when the template yields no ShopRow.
ShopRow* MakeRow(engine::RectTransform* parent, int index, float pitch, const ShopScreen& shop) {
    if (!parent) return nullptr;
    engine::GameObject* go = engine::Templates::Instantiate("ShopRow", parent->transform());
    ShopRow* row = go ? go->GetComponent<ShopRow>() : nullptr;
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition.y = -pitch * static_cast<float>(index);
    // Set before the first ShowAction, which picks the plate's colour from these.
    if (row) {
        row->buyColor = shop.buyColor;
        row->useColor = shop.useColor;
        row->inUseColor = shop.inUseColor;
    }
    return row;
}

}  // namespace

void ShopScreen::Awake() {
    engine::RectTransform* parent = rowsParent.get();
    int index = 0;
    for (const ThemeSO& theme : RewardsConfiguration::instance().Themes) {
        // The index advances even when no row is made, so that place stays empty and still counts
        // in the scroll length.
        ShopRow* row = MakeRow(parent, index++, rowPitch, *this);
        if (!row) continue;
        // The callback holds a copy of the name, not the loop's reference, and ThemeAction finds
        // the theme again at the tap.
        const std::string name = theme.name;
        row->onAction = [self = engine::Ref<ShopScreen>(this), name] {
            if (self) self->ThemeAction(name);
        };
        if (engine::GameObject* icon = row->hintIcon.get()) icon->SetActive(false);
        themeRows_.push_back(row);
        themeNames_.push_back(name);
    }
    if (ShopRow* row = MakeRow(parent, index++, rowPitch, *this)) {
        row->onAction = [self = engine::Ref<ShopScreen>(this)] {
            if (self) self->BuyHints();
        };
        // A hint pack has no blocks to show; the theme rows hide the hint icon in turn.
        for (auto& s : row->swatches)
            if (engine::UiImage* i = s.get()) i->gameObject()->SetActive(false);
        hintRow_ = row;
    }
    if (engine::ScrollView* view = list.get()) {
        view->content = rowsParent;
        float height = 0.0f;
        if (auto* rect = view->GetComponent<engine::RectTransform>()) height = rect->sizeDelta.y;
        // The list scrolls by what does not fit: 5 rows at a pitch of 200 in a list 600 high give
        // 400. Rows that all fit would give a negative length, so it is held at 0.
        view->maxPosition = std::max(0.0f, rowPitch * static_cast<float>(index) - height);
    }
    Refresh();
}

void ShopScreen::ShowTheme(ShopRow& row, const ThemeSO& theme) const {
    const PlayerProgress& progress = GameManager::instance().Progress;
    if (engine::Label* l = row.titleText.get()) {
        // Without a title key the theme's plain name is shown.
        if (theme.title.empty())
            l->SetLiteral(theme.name);
        else
            l->SetKey(theme.title);
    }
    ShowKey(row.detailText.get(), themeDetailText);
    // A few of its blocks, as the tower would draw them under it.
    const std::string kept = ChosenTheme();
    // ThemedAssets takes no theme and follows the chosen one, so this row's theme is chosen while
    // its colours and symbols are read. The kept choice goes back only after the loop; a return in
    // between would leave the wrong theme chosen.
    SetChosenTheme(theme.name);
    const AssetsConfiguration& look = ThemedAssets();
    for (int i = 0; i < ShopRow::kSwatches; ++i) {
        // A theme with fewer blocks than kSwatches leaves the remaining swatches as they were.
        if (engine::UiImage* s = row.swatches[i].get(); s && i < static_cast<int>(look.NormalBlockSO.size()))
            s->color = look.NormalBlockSO[i].BaseColor;
        if (engine::UiImage* s = row.symbols[i].get();
            s && i < static_cast<int>(look.NormalBlockSO.size()) &&
            i < static_cast<int>(look.AllBlockShapeData.size())) {
            s->color = look.NormalBlockSO[i].SpriteColor;
            s->SetSprite(look.AllBlockShapeData[i]);
        }
    }
    SetChosenTheme(kept);
    // A price of 0 counts as owned, without an entry in the progress.
    const bool owned = theme.price == 0 || progress.OwnsTheme(theme.name);
    // With no theme chosen, the first one counts as in use. It is recognised by address, so
    // `theme` must be the element of Themes, not a copy.
    const bool inUse = progress.chosenTheme == theme.name ||
                       (progress.chosenTheme.empty() && &theme == &RewardsConfiguration::instance().Themes.front());
    const std::string buttonName = "Theme" + theme.name;
    if (inUse)
        row.ShowAction(ShopRow::Action::InUse, inUseText, {}, buttonName);
    else if (owned)
        row.ShowAction(ShopRow::Action::Use, useText, {}, buttonName);
    else
        row.ShowAction(ShopRow::Action::Buy, priceFormat, {{"price", theme.price}}, buttonName,
                       progress.coins >= theme.price);
}

void ShopScreen::Refresh() {
    const PlayerProgress& progress = GameManager::instance().Progress;
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    // A row that is gone, or whose theme is no longer found, is passed over.
    for (size_t i = 0; i < themeRows_.size(); ++i)
        if (ShopRow* row = themeRows_[i].get())
            if (const ThemeSO* theme = rewards.FindTheme(themeNames_[i])) ShowTheme(*row, *theme);
    if (ShopRow* row = hintRow_.get()) {
        ShowKey(row->titleText.get(), hintTitleFormat, {{"count", rewards.HintPackSize}});
        ShowKey(row->detailText.get(), hintDetailFormat, {{"hints", progress.hints}});
        // The pack is sold only if it fits whole under kMaxHints: with a limit of 99 and a pack of
        // 5, a player with 94 hints can buy and one with 95 cannot.
        row->ShowAction(ShopRow::Action::Buy, priceFormat, {{"price", rewards.HintPackPrice}},
                        "BuyHints",
                        progress.coins >= rewards.HintPackPrice &&
                            progress.hints <= PlayerProgress::kMaxHints - rewards.HintPackSize);
    }
    if (engine::Label* l = coinsText.get()) l->SetNumber(progress.coins);
}

void ShopScreen::ThemeAction(const std::string& name) {
    GameManager& manager = GameManager::instance();
    const ThemeSO* theme = RewardsConfiguration::instance().FindTheme(name);
    if (!theme) return;
    // The first theme is chosen directly, before ownership or price is looked at, so it is never
    // bought.
    const bool isBase = theme == &RewardsConfiguration::instance().Themes.front();
    if (isBase)
        manager.ChooseTheme("");
    else if (manager.Progress.OwnsTheme(name) || theme->price == 0)
        manager.ChooseTheme(name);
    else
        manager.BuyTheme(name);
    // The outcome of a purchase is not asked for; the rows show whatever the progress now holds.
    Refresh();
}

void ShopScreen::BuyHints() {
    GameManager::instance().BuyHints();
    Refresh();
}

void ShopScreen::Close() {
    GUIManager::instance().RemoveGUIScreen(GUIScreenType::Shop);
}

}  // namespace game
