// GUIScreenType: the identifiers of the screens; the numbers are fixed. The screen manager
// finds templates (GUIConfiguration::GetGUIScreen) and open screens by them.
#pragma once

#include <cstdint>

#include "engine/platform/records/enum_names.h"

namespace game {

enum class GUIScreenType : int32_t {
    Gameplay = 0,
    GameoverWin = 1,
    GameoverLose = 2,
    CoinsCollection = 3,
    Reshuffle = 4,
    Tutorial = 5,
    RuleCard = 6,  // the card that introduces a rule set the first time it is played
    Settings = 7,  // the sound and vibration toggles
    Map = 8,       // every level with its stars; replays, the shop and the level of the day
    Shop = 9,      // tower themes and hints, bought with coins
    Example = 9999,
};

const engine::EnumNames<GUIScreenType>& GUIScreenTypeNames();

}  // namespace game
