/*
 * Links an offer's button to its owner: Bound hooks the tap once, and ShowAction can be called
 * again whenever the offer's state changes.
 */
#include "game/gui/shop_row.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace game {

void ShopRow::Bound() {
    if (engine::Button* b = actionButton.get())
        b->onClick.AddListener([self = engine::Ref<ShopRow>(this)] {
            // onAction is read at the tap, so it may be set after Bound; while it is empty, taps
            // do nothing.
            if (self && self->onAction) self->onAction();
        });
}

void ShopRow::ShowAction(Action action, const std::string& textKey, engine::TextArgs args,
                         const std::string& buttonName, bool possible) {
    if (engine::Label* l = actionText.get()) l->SetKey(textKey, std::move(args));
    if (engine::UiImage* i = actionPlate.get())
        i->color = action == Action::Buy ? buyColor : action == Action::Use ? useColor : inUseColor;
    if (engine::Button* b = actionButton.get()) {
        // InUse wins over `possible`, whose default is true.
        b->interactable = action != Action::InUse && possible;
        b->gameObject()->SetName(buttonName);
    }
}

}  // namespace game
