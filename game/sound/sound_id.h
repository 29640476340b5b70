// SoundId: the game's sounds, each the index of its clip list in AudioConfiguration
// (_clipsArray_<index>). A list of several clips plays one of them at random.
#pragma once

namespace game {

enum class SoundId : int {
    BlockPulled = 0,
    DropLanded = 1,
    DiceRattle = 2,
    DiceLanded = 3,
    TapRefused = 4,
    CoinArrived = 5,
    ChestUnlocked = 6,
    ChestOpened = 7,
    TowerFell = 8,
    LevelWon = 9,
    LevelLost = 10,
    ButtonPressed = 11,
    Music = 12,  // its first clip name is the music loop
};

inline constexpr int kSoundIdCount = 13;

}  // namespace game
