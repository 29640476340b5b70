/*
 * Pairs each screen identifier with its text name in one table, built on the first call and shared
 * by reference afterwards; a new GUIScreenType value needs its own row here.
 */
#include "game/core/gui_screen_type.h"

namespace game {

const engine::EnumNames<GUIScreenType>& GUIScreenTypeNames() {
    using T = GUIScreenType;
    static const engine::EnumNames<GUIScreenType> kNames{{
        {T::Gameplay, "Gameplay"},
        {T::GameoverWin, "GameoverWin"},
        {T::GameoverLose, "GameoverLose"},
        {T::CoinsCollection, "CoinsCollection"},
        {T::Reshuffle, "Reshuffle"},
        {T::Tutorial, "Tutorial"},
        {T::RuleCard, "RuleCard"},
        {T::Settings, "Settings"},
        {T::Map, "Map"},
        {T::Shop, "Shop"},
        {T::Example, "Example"},
    }};
    return kNames;
}

}  // namespace game
