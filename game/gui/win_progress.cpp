#include "game/gui/win_progress.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/core/rewards_configuration.h"

namespace game {

namespace {

std::string Filled(std::string text, int stars, int coins) {
    for (const auto& [mark, value] : {std::pair{std::string("{stars}"), stars},
                                      std::pair{std::string("{coins}"), coins}})
        if (size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), std::to_string(value));
    return text;
}

}  // namespace

void WinProgress::Start() {
    const GameManager& manager = GameManager::instance();
    const WinRating& win = manager.LastWin;
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    for (int i = 0; i < 3; ++i) {
        engine::UiImage* star = starImages[i].get();
        if (!star) continue;
        star->color = i < win.stars ? rewards.StarOnColor : rewards.StarOffColor;
        // The earned stars land one after the other.
        if (i < win.stars)
            engine::Tweens::PunchScale(star->transform(), glm::vec3(0.35f), 0.35f, 8, 1.0f)
                .SetDelay(0.25f + 0.2f * static_cast<float>(i));
    }
    for (const auto& [label, shown] :
         {std::pair{bestText.get(), !win.newBest}, std::pair{newBestText.get(), win.newBest}})
        if (label) {
            label->gameObject()->SetActive(shown);
            label->text = Filled(label->text, win.bestStars, win.bestCoins);
        }
    if (engine::Label* l = comboText.get()) {
        l->gameObject()->SetActive(manager.ComboBonusPaid > 0);
        l->text = Filled(l->text, 0, manager.ComboBonusPaid);
    }
}

}  // namespace game
