// Message: the identifiers of the bus messages. The numbers are fixed; each message's payload
// types are its row in message_payload.h (repeated beside each value here for reading).
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// Payloads in argument order. Scene objects travel as engine::Ref so that a receiver of a
// late message (OnBlockRemovedDone after the block has gone) never touches freed memory.
enum class Message : int32_t {
    PreGameStateChange = 0,             // GameState new, GameState previous
    PostGameStateChange = 1,            // GameState new, GameState previous
    LockInput = 2,                      // bool: true locks
    OnInputStart = 3,                   // glm::vec2 primary touch, pixels from bottom left
    OnInputEnd = 4,                     // glm::vec2 primary touch, pixels from bottom left
    OnUpdateInput = 5,                  // none defined
    OnBlockSelected = 6,                // Ref<Block>, glm::vec3 hit point
    OnBlockRemoved = 7,                 // Ref<Block>, glm::vec3 hit point
    OnBlockRemovedDone = 8,             // Ref<Block>
    OnTowerReady = 9,                   // Ref<Tower>
    OnTowerFall = 10,                   // bool: true when the tower falls
    OnLevelReady = 11,                  // LevelSOPtr
    OnSetDices = 12,                    // int dice count, all faces, faces thrown up
    OnHideDices = 13,                   // none
    OnDiceUsed = 14,                    // int die index
    OnManualReroll = 15,                // none
    OnGravitationAnimDone = 16,         // none
    OnRerollVisible = 17,               // bool
    OnClickableBlocksUpdated = 18,      // shared_ptr<const BlockDataList>, null clears
    OnClickableBlocksForceUpdate = 19,  // none
    OnCoinUpdate = 20,                  // bool: animate
    OnTreasureCoins = 21,               // Ref<Transform> coin start (may be null), int floor
    OnCombo = 22,                       // int combo count
    OnTowerSmallShake = 23,             // none
    MoveMade = 24,                      // MoveResult (game/model): one per move, after the scene took it
    OnThemeChanged = 25,                // none: the player's chosen theme changed
};

inline constexpr int kMessageCount = 26;

// The enumerator's name, as the bus's error texts show it.
std::string_view MessageName(Message message);

}  // namespace game
