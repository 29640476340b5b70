// The bounds of the designer's numbers: the largest towers, dice throws, effects and payouts a
// phone still builds and plays smoothly. Every asset loader takes its bounds from here, so a
// value out of them is refused at load with its file and field, never met in play.
#pragma once

namespace game::limits {

inline constexpr int kMaxTowerHeight = 200;  // floors of a level, and its layout entries
inline constexpr int kSlotsPerFloor = 3;
inline constexpr int kMaxBlocks = kMaxTowerHeight * kSlotsPerFloor;
inline constexpr int kMaxShapes = 6;           // shapes a level deals
inline constexpr int kMaxColors = 4;           // colours a level deals
inline constexpr int kMaxDice = 6;             // dice of one kind in a throw
inline constexpr int kMaxDustBurst = 100;      // particles of one landing's dust
inline constexpr int kMaxCoinAmount = 100000;  // one payout or price

}  // namespace game::limits
