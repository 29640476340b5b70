#include "game/gui/map_row.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/rewards_configuration.h"

namespace game {

void MapRow::Bound() {
    if (engine::Label* l = bestText.get()) bestFormat_ = l->text;
}

void MapRow::Show(const MapRowView& view) {
    shown_ = view;
    const std::string number = std::to_string(view.level + 1);
    if (engine::Button* b = button.get()) {
        b->gameObject()->SetName("MapLevel" + number);
        b->interactable = !view.locked;
    }
    if (engine::UiImage* p = plate.get())
        p->color = view.current ? currentColor : view.locked ? lockedColor : plateColor;
    if (engine::Label* l = numberText.get()) l->text = number;
    if (engine::Label* l = markText.get()) l->text = view.mark;
    if (engine::Label* l = bestText.get()) {
        std::string text;
        if (view.bestCoins > 0) {
            text = bestFormat_;
            if (size_t at = text.find("{coins}"); at != std::string::npos)
                text.replace(at, 7, std::to_string(view.bestCoins));
        }
        l->text = text;
    }
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    for (int i = 0; i < 3; ++i)
        if (engine::UiImage* star = starImages[i].get()) {
            star->gameObject()->SetActive(!view.locked);
            star->color = i < view.stars ? rewards.StarOnColor : rewards.StarOffColor;
        }
    if (engine::GameObject* lock = lockGO.get()) lock->SetActive(view.locked);
}

}  // namespace game
