/*
 * Fills in the win display once, in Start, from the results held by the game manager. LastWin and
 * ComboBonusPaid must therefore be set before this component starts; later changes don't show. A
 * widget that isn't bound is skipped.
 */
#include "game/gui/win_progress.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/core/rewards_configuration.h"

namespace game {

void WinProgress::Start() {
    const GameManager& manager = GameManager::instance();
    const WinRating& win = manager.LastWin;
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    for (int i = 0; i < 3; ++i) {
        engine::UiImage* star = starImages[i].get();
        if (!star) continue;
        // With two stars won, the first punches at 0.25 s and the second at 0.45 s; the third only
        // gets the off colour.
        star->color = i < win.stars ? rewards.StarOnColor : rewards.StarOffColor;
        // The earned stars land one after the other.
        if (i < win.stars)
            engine::Tweens::PunchScale(star->transform(), glm::vec3(0.35f), 0.35f, 8, 1.0f)
                .SetDelay(0.25f + 0.2f * static_cast<float>(i));
    }
    // Exactly one of the two labels is shown, by newBest.
    for (const auto& [label, shown] :
         {std::pair{bestText.get(), !win.newBest}, std::pair{newBestText.get(), win.newBest}})
        if (label) {
            label->gameObject()->SetActive(shown);
            if (!label->key.empty())
                label->SetKey(label->key, {{"stars", win.bestStars}, {"coins", win.bestCoins}});
        }
    if (engine::Label* l = comboText.get()) {
        l->gameObject()->SetActive(manager.ComboBonusPaid > 0);
        if (!l->key.empty()) l->SetKey(l->key, {{"coins", manager.ComboBonusPaid}});
    }
}

}  // namespace game
