/*
 * Maps a message number to its name through a fixed table, with no allocation.
 */
#include "game/core/message.h"

#include <array>

namespace game {

std::string_view MessageName(Message message) {
    // Looked up by position, so the order must follow the numbers in message.h: LockInput is 2 and
    // stands third.
    static constexpr std::array<std::string_view, kMessageCount> kNames = {
        "PreGameStateChange",
        "PostGameStateChange",
        "LockInput",
        "OnInputStart",
        "OnInputEnd",
        "OnUpdateInput",
        "OnBlockSelected",
        "OnBlockRemoved",
        "OnBlockRemovedDone",
        "OnTowerReady",
        "OnTowerFall",
        "OnLevelReady",
        "OnSetDices",
        "OnHideDices",
        "OnDiceUsed",
        "OnManualReroll",
        "OnGravitationAnimDone",
        "OnRerollVisible",
        "OnClickableBlocksUpdated",
        "OnClickableBlocksForceUpdate",
        "OnCoinUpdate",
        "OnTreasureCoins",
        "OnCombo",
        "OnTowerSmallShake",
        "MoveMade"};
    // A negative value becomes a huge size_t here, so the single upper bound test below also turns
    // it into "Unknown".
    auto index = static_cast<size_t>(message);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace game
