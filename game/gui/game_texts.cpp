/*
 * Titles the level label: a non-empty designer title is shown literally, otherwise the number
 * fills the translated level text.
 */
#include "game/gui/game_texts.h"

#include <string>

#include "engine/ui/label.h"
#include "game/core/levels_configuration.h"

namespace game::texts {

void ShowLevelTitle(engine::Label& label, int64_t number) {
    const std::string designer = LevelsConfiguration::instance().DevLevelTitle();
    if (!designer.empty())
        label.SetLiteral(designer);
    else
        label.SetKey(kLevel, {{"n", std::to_string(number)}});
}

}  // namespace game::texts
