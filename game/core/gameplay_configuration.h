// GameplayConfiguration: the gameplay tuning (Gameplay.json): block animation timing, shake,
// coins and the base rules. Loaded once through instance(); values are design data, the
// defaults below are those of a new asset. Times in seconds, angles in degrees.
#pragma once

#include "engine/tween/ease.h"
#include "game/core/configuration.h"
#include "game/core/design_limits.h"

namespace game {

class GameplayConfiguration : public ConfigurationKind<GameplayConfiguration> {
  public:
    // "Block anims"
    float RemoveBlockAnimTime = 1.0f;          // slide-out of a taken block
    float RemoveBlockAnimFakeDoneTime = 1.0f;  // slide-out start to OnBlockRemovedDone
    engine::Ease RemoveBlockAnimEase = engine::Ease::Unset;
    float GravityDelay = 0.05f;  // stagger between falling blocks
    float FallSpeed = 0.1f;      // world units per second
    engine::Ease FallBlockAnimEase = engine::Ease::Unset;
    // "Block Shake"
    float shakeFallAngle = 0.0f;
    float shakeRemoveAngle = 1.0f;
    float shakeAngleMult = 0.0f;
    float shakeTime1 = 0.0f;
    float shakeTime2 = 0.0f;
    float shakeTime3 = 0.0f;
    float shakeDelay = 0.0f;  // per floor index
    engine::Ease shakeEase = engine::Ease::Unset;
    // "Idle Shake"
    float shakeIdleAngle = 0.0f;
    engine::Ease shakeIdleEase = engine::Ease::Unset;
    // "Coins"
    int BlockRemovedCoins = 0;
    int TreasureCoins = 0;
    int RerollCoinsCost = 0;
    // "Base"
    int WinStateBlocksOnBoard = 3;
    float FloorHeight = 1.0f;  // world units, 0.1 to 2.0
    bool PreloadLevelOnStartup = false;
    bool MarkClickableBlocks = false;
    // Classic levels grey the blocks their dice do not name too (a designer's choice: the
    // Classic rules need no marks, a new player does).
    bool MarkClickableBlocksClassic = false;

    using C = GameplayConfiguration;
    static constexpr engine::Enum kEase{&engine::EaseNames};
    static constexpr engine::Int kCoins{0, limits::kMaxCoinAmount};
    static constexpr auto fields = std::tuple{
        engine::Field{"RemoveBlockAnimTime", &C::RemoveBlockAnimTime,
                      "seconds a taken block takes to slide out"},
        engine::Field{"RemoveBlockAnimFakeDoneTime", &C::RemoveBlockAnimFakeDoneTime,
                      "seconds from the start of the slide-out until the move counts as done"},
        engine::Field{"RemoveBlockAnimEase", &C::RemoveBlockAnimEase, kEase,
                      "ease of the slide-out"},
        engine::Field{"GravityDelay", &C::GravityDelay,
                      "seconds between the starts of successive falling blocks; also the base of "
                      "the chest's fall delay"},
        // Fall durations divide by the speed.
        engine::Field{"FallSpeed", &C::FallSpeed, engine::Float{.min = 0, .minExcluded = true},
                      "speed of a falling block or chest, world units per second"},
        engine::Field{"FallBlockAnimEase", &C::FallBlockAnimEase, kEase,
                      "ease of block and chest falls"},
        engine::Field{"shakeFallAngle", &C::shakeFallAngle,
                      "degrees the tower shakes after blocks fell"},
        engine::Field{"shakeRemoveAngle", &C::shakeRemoveAngle,
                      "degrees the tower shakes after a pull and for the small shake"},
        engine::Field{"shakeAngleMult", &C::shakeAngleMult,
                      "factor of the second swing of a floor's shake"},
        engine::Field{"shakeTime1", &C::shakeTime1, "seconds of the first swing"},
        engine::Field{"shakeTime2", &C::shakeTime2, "seconds of the second swing"},
        engine::Field{"shakeTime3", &C::shakeTime3, "seconds of the return to rest"},
        engine::Field{"shakeDelay", &C::shakeDelay,
                      "seconds each floor starts its shake after the one below"},
        engine::Field{"shakeEase", &C::shakeEase, kEase, "ease of the shake swings"},
        engine::Field{"shakeIdleAngle", &C::shakeIdleAngle, "degrees of the idle sway"},
        engine::Field{"shakeIdleEase", &C::shakeIdleEase, kEase, "ease of the idle sway's return"},
        engine::Field{"BlockRemovedCoins", &C::BlockRemovedCoins, kCoins,
                      "coins paid for every pulled block"},
        engine::Field{"TreasureCoins", &C::TreasureCoins, kCoins,
                      "the chest's payout before its 5 coins less per floor still standing"},
        engine::Field{"RerollCoinsCost", &C::RerollCoinsCost, kCoins,
                      "price of a re-throw in Reroll levels"},
        engine::Field{"WinStateBlocksOnBoard", &C::WinStateBlocksOnBoard,
                      engine::Int{0, limits::kMaxBlocks},
                      "the level is won when exactly this many blocks are left"},
        engine::Field{"FloorHeight", &C::FloorHeight, engine::Float{.min = 0.1f, .max = 2.0f},
                      "world units between floors"},
        engine::Field{"PreloadLevelOnStartup", &C::PreloadLevelOnStartup, "stored only"},
        engine::Field{"MarkClickableBlocks", &C::MarkClickableBlocks,
                      "Reroll and DoubleCoding levels grey the blocks the dice do not name"},
        engine::Field{"MarkClickableBlocksClassic", &C::MarkClickableBlocksClassic,
                      "Classic levels grey the blocks the dice do not name"},
    };

    // Deletes the save file, erases the preference store and logs "All data cleared!". The
    // record in memory is untouched. A designer tool (`dicetower-tools data clear`); the game
    // never calls it. Static so that it works even when this asset cannot be loaded.
    static void ClearAllGameFiles();

    static constexpr const char* kAssetName = "Gameplay";
};

}  // namespace game
