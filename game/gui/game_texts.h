// The keys of the texts the game's code fills in itself (the screens' templates name the rest).
// Every key here must be in the English string table: the start-up checks refuse a missing one
// (app/scene/level_checks), and a key that is here counts as used for the tables' tests.
#pragma once

#include <cstdint>
#include <iterator>

namespace engine {
class Label;
}

namespace game::texts {

inline constexpr const char* kLevel = "hud.level";  // {n}: the level number, digits alone
inline constexpr const char* kCombo = "hud.combo";              // {n}: pulls in a row
inline constexpr const char* kRerollPrice = "hud.rerollPrice";  // {n}: coins, a coin icon
inline constexpr const char* kSpend = "hud.spend";              // {n}: coins just spent

inline constexpr const char* kAll[] = {kLevel, kCombo, kRerollPrice, kSpend};

// Shows the level in play on `label`: "Level 12" in the player's language (number as shown,
// from 1), or a designer's level by its own name (LevelsConfiguration::DevLevelTitle).
void ShowLevelTitle(engine::Label& label, int64_t number);

}  // namespace game::texts
