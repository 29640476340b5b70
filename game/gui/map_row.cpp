/*
 * Writes a MapRowView into the row's nodes. Bound must run before the first Show, which needs the
 * saved key of the Best label. Rows are reused while the list scrolls, so Show sets each state
 * both ways and leaves nothing over from the level shown before.
 */
#include "game/gui/map_row.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/rewards_configuration.h"

namespace game {

void MapRow::Bound() {
    if (engine::Label* l = bestText.get()) bestKey_ = l->key;
}

void MapRow::Show(const MapRowView& view) {
    shown_ = view;
    const std::string number = std::to_string(view.level + 1);
    if (engine::Button* b = button.get()) {
        b->gameObject()->SetName("MapLevel" + number);
        b->interactable = !view.locked;
    }
    // The current level's colour wins over the locked one.
    if (engine::UiImage* p = plate.get())
        p->color = view.current ? currentColor : view.locked ? lockedColor : plateColor;
    if (engine::Label* l = numberText.get()) l->SetLiteral(number);
    if (engine::Label* l = markText.get()) {
        if (view.mark.empty())
            l->SetLiteral("");
        else
            l->SetKey(view.mark);
    }
    if (engine::Label* l = bestText.get()) {
        // A level with no best yet gets an empty text, which is why the key is kept in bestKey_
        // and not read back from the label.
        if (view.bestCoins > 0 && !bestKey_.empty())
            l->SetKey(bestKey_, {{"coins", view.bestCoins}});
        else
            l->SetLiteral("");
    }
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    for (int i = 0; i < 3; ++i)
        if (engine::UiImage* star = starImages[i].get()) {
            star->gameObject()->SetActive(!view.locked);
            // With 2 stars, images 0 and 1 are lit and image 2 is not.
            star->color = i < view.stars ? rewards.StarOnColor : rewards.StarOffColor;
        }
    if (engine::GameObject* lock = lockGO.get()) lock->SetActive(view.locked);
}

}  // namespace game
