/*
 * Finds a screen's template by linear search; the returned pointer refers into AllGUIScreens, so
 * changing that list can invalidate it.
 */
#include "game/core/gui_configuration.h"

namespace game {

const GUIScreenEntry* GUIConfiguration::GetGUIScreen(game::GUIScreenType guiScreenType) const {
    for (const auto& entry : AllGUIScreens)
        if (entry.GUIScreenType == guiScreenType) return &entry;
    return nullptr;
}

}  // namespace game
