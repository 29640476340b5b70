#include "game/gui/game_texts.h"

#include <string>

#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/levels_configuration.h"

namespace game::texts {

void ShowLevelTitle(engine::Label& label, int64_t number) {
    const std::string designer = LevelsConfiguration::instance().DevLevelTitle();
    if (!designer.empty())
        label.SetLiteral(designer);
    else
        label.SetKey(kLevel, {{"n", std::to_string(number)}});
}

void ShowPlayedLevelTitle(engine::Label& label) {
    const GameManager& manager = GameManager::instance();
    if (manager.Mode() == PlayMode::Daily)
        label.SetKey(kDailyTitle);
    else
        ShowLevelTitle(label, manager.PlayedLevel() + 1);
}

}  // namespace game::texts
