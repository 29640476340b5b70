/*
 * Turns one block removal into a move of two stages: the data settles inside the message handler,
 * while most of the animation and the fall check run later on tweens. A Board works out the drops,
 * and the resulting FallData list first rehangs the scene's blocks, then sets the timing of the
 * fall animations and of the chest's step. The flags checkPending_ and dropsPending_ are the
 * shared state: whichever of the delayed check and the end-of-drops message comes second leads to
 * the unlock.
 */
#include "game/physics/gameplay_gravity.h"

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"

namespace game {

void GameplayGravity::OnEnable() {
    subscriptions_.Add<Message::OnTowerReady>(this, &GameplayGravity::OnTowerReady);
    subscriptions_.Add<Message::OnBlockRemovedDone>(this, &GameplayGravity::OnBlockRemovedDone);
    subscriptions_.Add<Message::OnGravitationAnimDone>(this,
                                                       &GameplayGravity::OnGravitationAnimDone);
}

void GameplayGravity::OnDisable() {
    subscriptions_.Clear();
}

void GameplayGravity::OnTowerReady(engine::Ref<Tower> _tower) {
    // From here on IsCurrent is false for steps still queued by the former tower.
    currentTower = _tower;
    checkPending_ = dropsPending_ = false;  // the old tower's move is over with it
}

bool GameplayGravity::CanFall(int floorId, Block* block) const {
    const Tower* tower = currentTower.get();
    return tower && block && tower->Snapshot().CanFall(floorId, block->id);
}

void GameplayGravity::OnBlockRemovedDone(engine::Ref<Block> _block) {
    Tower* tower = currentTower.get();
    if (!tower) return;
    // The move of a tower that has been replaced since (a restart while the block slid out)
    // settles nothing in the new one.
    if (Block* taken = _block.get()) {
        // The block must still know its floor at this point; one without a floor is ignored too.
        Floor* from = taken->currentFloor.get();
        if (!from || !from->transform()->IsChildOf(tower->transform())) return;
    }
    // The board settles the drops; the scene's floors follow them in the same order.
    std::vector<FallData> falls;
    if (tower->GetStartNumberOfBlocks() > 0) {
        // Settle works on a local board, so the scene changes nothing until MoveBlocks_DataOnly
        // replays the drops.
        Board board = tower->Snapshot();
        for (const Drop& drop : board.Settle())
            if (Block* b = tower->BlockById(drop.block)) falls.emplace_back(drop.fromFloor, b);
        MoveBlocks_DataOnly(falls);
    }
    // Both flags are set before any fall starts, because the first one starts inside this call and
    // OnGravitationAnimDone ignores a message while dropsPending_ is false.
    checkPending_ = true;
    dropsPending_ = !falls.empty();
    TreasureGravitationalFall(static_cast<int>(falls.size()));
    InitiateGravitationalFall(falls);
}

void GameplayGravity::MoveBlocks_DataOnly(const std::vector<FallData>& falls) {
    // Order matters for a block with two records: from floor 3 it goes to floor 2 by the first and
    // to floor 1 by the second.
    for (const FallData& fall : falls) {
        Block* block = fall.block.get();
        if (Floor* from = block->currentFloor.get()) from->RemoveBlock(block);
        currentTower->floor(fall.floorId - 1)->AddBlock(block);
    }
}

namespace {
constexpr float kChestSettleDistance = 0.1f + 1e-4f;  // world units
}  // namespace

void GameplayGravity::TreasureGravitationalFall(int fallsCount) {
    Tower* tower = currentTower.get();
    Treasure* treasure = tower->treasure.get();
    // Top and height are read after the blocks changed floors, so they describe the settled tower,
    // and the delayed step keeps these values.
    glm::vec3 top = tower->FindTowerTopPosition();
    int height = tower->FindTowerHeight();
    if (treasure) treasure->transform()->SetParent(tower->FindTowerTopFloor()->transform(), true);

    const GameplayConfiguration& config = GameplayConfiguration::instance();
    engine::Ref<Tower> moveTower = currentTower;
    engine::Ref<Treasure> chest(treasure);
    engine::Ref<GameplayGravity> self(this);
    auto step = [self, moveTower, chest, top, height] {
        // A step of a replaced tower does nothing.
        if (!self || !self->IsCurrent(moveTower)) return;
        const GameplayConfiguration& config = GameplayConfiguration::instance();
        // Without a chest the step still runs the fall check and the release below.
        if (chest) {
            float distance = glm::distance(chest->transform()->position(), top);
            // A tolerance, so that a floor of exactly 0.1 units does not count as more.
            if (distance > kChestSettleDistance) {
                chest->NoteLandingFloor(height);
                // A distance of 0.6 at a FallSpeed of 3 takes 0.2 seconds; a speed of zero or less
                // gives duration 0 instead of a division by zero.
                float duration = config.FallSpeed > 0.0f ? distance / config.FallSpeed : 0.0f;
                engine::Tweens::Move(chest->transform(), top, duration)
                    .SetEase(static_cast<engine::Ease>(config.FallBlockAnimEase))
                    .OnComplete([chest, height] {
                        if (!chest) return;
                        chest->FallParticle();
                        chest->UpdateCurrentFloor(height);
                    });
            }
        }
        // The check precedes the release, which reads the game state to decide whether input may
        // open.
        moveTower->CheckForTowerFall();
        self->checkPending_ = false;
        self->ReleaseWhenSettled();
    };
    // With 3 drops the falls start at 0, 1 and 2 delays and this step runs at 4; with none it runs
    // after 1.
    engine::Tweens::DelayedCall(config.GravityDelay * (fallsCount + 1), step, self);
}

void GameplayGravity::InitiateGravitationalFall(const std::vector<FallData>& falls) {
    if (falls.empty()) {
        Bus<Message::OnTowerSmallShake>::Broadcast();
        return;
    }
    const float delay = GameplayConfiguration::instance().GravityDelay;
    engine::Ref<Tower> moveTower = currentTower;
    engine::Ref<GameplayGravity> self(this);
    for (size_t i = 0; i < falls.size(); ++i) {
        float t = delay * static_cast<float>(i);
        bool last = i + 1 == falls.size();
        // The first drop, or every drop when the delay is zero, starts at once without a tween.
        if (t > 0.0f) {
            FallData fall = falls[i];
            engine::Tweens::DelayedCall(
                t,
                [self, moveTower, fall, last] {
                    if (self && self->IsCurrent(moveTower)) self->Fall(fall, last);
                },
                self);
        } else {
            Fall(falls[i], last);
        }
    }
}

bool GameplayGravity::IsCurrent(const engine::Ref<Tower>& moveTower) const {
    // Equality alone is not enough: both references may name the same destroyed tower.
    return !moveTower.IsGone() && currentTower == moveTower;
}

void GameplayGravity::Fall(const FallData& _fallData, bool lastAnim) {
    if (Block* block = _fallData.block.get()) block->StartFallAnimation(lastAnim);
}

void GameplayGravity::OnGravitationAnimDone() {
    // A message nobody waits for, such as one arriving after OnTowerReady cleared the flags, must
    // not open input.
    if (!dropsPending_) return;
    dropsPending_ = false;
    ReleaseWhenSettled();
}

void GameplayGravity::ReleaseWhenSettled() {
    if (checkPending_ || dropsPending_) return;
    // A win or a fall has locked input for good; the level's end is not this move's to undo.
    if (GameManager::instance().GameState() != GameState::Gameplay) return;
    Bus<Message::LockInput>::Broadcast(false);
}

}  // namespace game
