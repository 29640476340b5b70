// MessagePayload<M>: the payload types of each bus message, in argument order. One row per
// Message; Bus<M> takes exactly these types, so a broadcast or a handler with another payload
// does not compile. Scene objects travel as engine::Ref so that a late receiver (OnBlockRemovedDone
// after the block has gone) never touches freed memory.
#pragma once

#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "game/core/block_data.h"
#include "game/core/game_state.h"
#include "game/core/message.h"

namespace engine {
class Transform;
}

namespace game {

class Block;
class Tower;
struct LevelSO;
struct MoveResult;
using LevelSOPtr = std::shared_ptr<const LevelSO>;

// A list of payload types.
template <class... Args>
struct Payload {};

// Has a row for every message; a value without one is not a message.
template <Message M>
struct MessagePayload;

#define DICETOWER_PAYLOAD(M, ...)          \
    template <>                            \
    struct MessagePayload<Message::M> {    \
        using Type = Payload<__VA_ARGS__>; \
    }

DICETOWER_PAYLOAD(PreGameStateChange, GameState, GameState);   // new, previous
DICETOWER_PAYLOAD(PostGameStateChange, GameState, GameState);  // new, previous
DICETOWER_PAYLOAD(LockInput, bool);                            // true locks
DICETOWER_PAYLOAD(OnInputStart, glm::vec2);  // primary touch, pixels from bottom left
DICETOWER_PAYLOAD(OnInputEnd, glm::vec2);    // primary touch, pixels from bottom left
DICETOWER_PAYLOAD(OnUpdateInput);            // none defined
DICETOWER_PAYLOAD(OnBlockSelected, engine::Ref<Block>, glm::vec3);  // block, hit point
DICETOWER_PAYLOAD(OnBlockRemoved, engine::Ref<Block>, glm::vec3);   // block, hit point
DICETOWER_PAYLOAD(OnBlockRemovedDone, engine::Ref<Block>);
DICETOWER_PAYLOAD(OnTowerReady, engine::Ref<Tower>);
DICETOWER_PAYLOAD(OnTowerFall, bool);  // true when the tower falls
DICETOWER_PAYLOAD(OnLevelReady, LevelSOPtr);
DICETOWER_PAYLOAD(OnSetDices, int, BlockDataList, BlockDataList);  // count, all faces, faces up
DICETOWER_PAYLOAD(OnHideDices);
DICETOWER_PAYLOAD(OnDiceUsed, int);  // die index
DICETOWER_PAYLOAD(OnManualReroll);
DICETOWER_PAYLOAD(OnGravitationAnimDone);
DICETOWER_PAYLOAD(OnRerollVisible, bool);
DICETOWER_PAYLOAD(OnClickableBlocksUpdated, std::shared_ptr<const BlockDataList>);  // null clears
DICETOWER_PAYLOAD(OnClickableBlocksForceUpdate);
DICETOWER_PAYLOAD(OnCoinUpdate, bool);  // animate
DICETOWER_PAYLOAD(OnTreasureCoins, engine::Ref<engine::Transform>,
                  int);           // start (may be null), floor
DICETOWER_PAYLOAD(OnCombo, int);  // combo count
DICETOWER_PAYLOAD(OnTowerSmallShake);
DICETOWER_PAYLOAD(MoveMade, MoveResult);  // one per move, after the scene took it

#undef DICETOWER_PAYLOAD

template <Message M>
using PayloadOf = typename MessagePayload<M>::Type;

namespace detail {
template <size_t... I>
constexpr bool EveryMessageHasAPayload(std::index_sequence<I...>) {
    return (requires { typename MessagePayload<static_cast<Message>(I)>::Type; } && ...);
}
}  // namespace detail
static_assert(detail::EveryMessageHasAPayload(std::make_index_sequence<kMessageCount>{}),
              "every Message needs its row above");

}  // namespace game
