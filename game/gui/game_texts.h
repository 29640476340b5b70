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

// What a screen reader is told (game/gui/announcer).
inline constexpr const char* kSayDiceThrown = "say.diceThrown";        // {faces}: the faces up
inline constexpr const char* kSayFaceSeparator = "say.faceSeparator";  // between two faces
inline constexpr const char* kSayFace = "say.face";  // {color}, {shape}: a face with both
inline constexpr const char* kSayBlockTaken = "say.blockTaken";  // {n}: blocks left
inline constexpr const char* kSayLevelWon = "say.levelWon";      // {n}: the level, from 1
inline constexpr const char* kSayLevelLost = "say.levelLost";    // {n}: the level, from 1
inline constexpr const char* kSayLevelStuck = "say.levelStuck";  // {n}: the level, from 1
inline constexpr const char* kSayCoins = "say.coins";            // {n}: the coins now
// The palette's colours and shapes by their number (Color_1 is say.color1).
inline constexpr const char* kSayColors[] = {"say.color1", "say.color2", "say.color3",
                                             "say.color4", "say.color5", "say.color6"};
inline constexpr const char* kSayShapes[] = {"say.shape1", "say.shape2", "say.shape3",
                                             "say.shape4", "say.shape5", "say.shape6"};

inline constexpr const char* kAll[] = {
    kLevel,        kCombo,         kRerollPrice,  kSpend,        kSayDiceThrown, kSayFaceSeparator,
    kSayFace,      kSayBlockTaken, kSayLevelWon,  kSayLevelLost, kSayLevelStuck, kSayCoins,
    kSayColors[0], kSayColors[1],  kSayColors[2], kSayColors[3], kSayColors[4],  kSayColors[5],
    kSayShapes[0], kSayShapes[1],  kSayShapes[2], kSayShapes[3], kSayShapes[4],  kSayShapes[5]};

// Shows the level in play on `label`: "Level 12" in the player's language (number as shown,
// from 1), or a designer's level by its own name (LevelsConfiguration::DevLevelTitle).
void ShowLevelTitle(engine::Label& label, int64_t number);

}  // namespace game::texts
