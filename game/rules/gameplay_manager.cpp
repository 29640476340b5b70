#include "game/rules/gameplay_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice_classic.h"
#include "game/rules/gameplay_dice_double_coding.h"
#include "game/rules/gameplay_dice_reroll.h"
#include "game/rules/input_manager.h"
#include "game/physics/treasure.h"
#include "engine/platform/system/haptics.h"

namespace game {

namespace {
constexpr float kSlideDistance = 10.0f;  // world units along the block's right axis
}  // namespace

void GameplayManager::OnEnable() {
    subscriptions_.Add<Message::OnBlockSelected>(this, &GameplayManager::OnBlockSelected);
    subscriptions_.Add<Message::OnTowerReady>(this, &GameplayManager::OnTowerReady);
    subscriptions_.Add<Message::OnLevelReady>(this, &GameplayManager::OnLevelReady);
    subscriptions_.Add<Message::LockInput>(this, &GameplayManager::OnLockInput);
}

void GameplayManager::OnDisable() {
    subscriptions_.Clear();
}

void GameplayManager::SetupGameplay(DiceGameplayType diceGameplayType) {
    // The old rules must not hear the new level.
    if (gameplayDice) engine::Destroy(gameplayDice.get());
    gameplayDice.Reset();
    switch (diceGameplayType) {
        case DiceGameplayType::Classic:
            gameplayDice = gameObject()->AddComponent<GameplayDice_Classic>();
            break;
        case DiceGameplayType::Reroll:
            gameplayDice = gameObject()->AddComponent<GameplayDice_Reroll>();
            break;
        case DiceGameplayType::DoubleCoding:
            gameplayDice = gameObject()->AddComponent<GameplayDice_DoubleCoding>();
            break;
        default:
            // A rule set with a row and no class of its own plays through the base.
            if (FindRuleSet(diceGameplayType)) gameplayDice = gameObject()->AddComponent<GameplayDice>();
            break;
    }
}

const Match* GameplayManager::match() const {
    return gameplayDice ? gameplayDice->match() : nullptr;
}

bool GameplayManager::MayStartMove() const {
    if (moveInProgress) return false;
    // The dice are being thrown: no block may be judged against dice nobody has seen.
    if (GameManager::instance().ThrowAnimInProgress) return false;
    // Input is off outside Gameplay and while a level's end is shown (the input manager).
    if (!input_) {
        engine::Scene* scene = gameObject()->scene();
        input_ = scene ? scene->FindObjectOfType<InputManager>() : nullptr;
    }
    if (input_ && (!input_->controls || !input_->controls->enabled())) return false;
    const Match* m = match();
    return m && !m->Decided();
}

bool GameplayManager::ReThrowForSale() const {
    const Match* m = match();
    return m && m->ReThrowForSale() &&
           GameManager::instance().Progress.coins >= m->settings().reThrowPrice;
}

WaysOut GameplayManager::WaysOutNow() const {
    const Match* m = match();
    return m ? m->WaysOutNow(GameManager::instance().Progress.coins) : WaysOut{};
}

void GameplayManager::Settle(const MoveResult& result) {
    GameManager::instance().SettleCoins(result.coinsPaid);
    Bus<Message::MoveMade>::Broadcast(result);
}

void GameplayManager::OnChestTapped(Treasure* treasure) {
    if (!treasure) return;
    GameManager& game = GameManager::instance();
    MoveResult result;
    if (gameplayDice) {
        result = gameplayDice->CollectChest();
        if (result.kind != MoveKind::Chest) return;
    } else if (!treasure->isTreasureClickable) {
        return;
    }
    treasure->CollectTreasure();
    Bus<Message::LockInput>::Broadcast(true);
    game.OnLevelWin();
    if (result.kind == MoveKind::Chest) Settle(result);
}

bool GameplayManager::BuyReThrow() {
    GameManager& game = GameManager::instance();
    if (!gameplayDice) return false;
    MoveResult result = gameplayDice->BuyReThrow(game.Progress.coins);
    if (result.kind != MoveKind::ReThrow) return false;
    // Paid and saved before the new dice are shown.
    game.SettleCoins(result.coinsPaid);
    Bus<Message::OnCoinUpdate>::Broadcast(true);
    Bus<Message::OnManualReroll>::Broadcast();
    Bus<Message::MoveMade>::Broadcast(result);
    engine::Haptics::LightTap();
    return true;
}

void GameplayManager::OnTowerReady(engine::Ref<Tower> _tower) {
    currentTower = _tower;
    moveInProgress = false;  // a lock of the old tower's move is not this tower's
}

void GameplayManager::OnLevelReady(LevelSOPtr _levelSO) {
    currentLevelSO = std::move(_levelSO);
}

void GameplayManager::OnLockInput(bool _lockInput) {
    if (!_lockInput) moveInProgress = false;
}

bool GameplayManager::IsStanding(Block* block) const {
    Tower* tower = currentTower.get();
    Floor* floor = block->currentFloor.get();
    if (!tower || !floor || block->IsDestroying()) return false;
    if (std::find(floor->AllBlocks.begin(), floor->AllBlocks.end(), block) ==
        floor->AllBlocks.end())
        return false;
    return std::find(tower->AllFloors.begin(), tower->AllFloors.end(), floor) !=
           tower->AllFloors.end();
}

void GameplayManager::OnBlockSelected(engine::Ref<Block> _block, glm::vec3 _hitPoint) {
    // A flood of taps: the move under way holds the gate shut, and a block taken already (or
    // gone) cannot be taken again.
    if (!MayStartMove()) return;
    Block* block = _block.get();
    if (!block || !IsStanding(block)) return;
    MoveResult result = gameplayDice->TakeFromScene(block);
    // Every rule set answers a refused tap the same way: the block shakes, the failure buzz.
    if (result.kind != MoveKind::Pull) {
        block->WrongInputAnim();
        return;
    }

    moveInProgress = true;
    Bus<Message::LockInput>::Broadcast(true);
    engine::Ref<Tower> moveTower = currentTower;
    moveTower->RemoveBlock(block);
    Bus<Message::OnBlockRemoved>::Broadcast(_block, _hitPoint);
    // The pull's coin is paid and saved whatever the pull decided (the losing one too).
    Settle(result);
    // Nothing is left to slide when a receiver has destroyed the block.
    if (_block.IsGone()) return;

    block->RemoveCollider();
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    engine::Transform* t = block->transform();
    engine::Tweens::Move(t, t->position() + kSlideDistance * t->right(), config.RemoveBlockAnimTime)
        .SetEase(config.RemoveBlockAnimEase)
        .OnComplete([_block] {
            if (_block) _block->DestroyMe();
        });
    // Owned by the move's tower: a tower replaced meanwhile hands nothing over to gravity. The
    // block may be freed by then and can no longer tell whose tower it left, so the flow asks.
    engine::Ref<GameplayManager> self(this);
    engine::Tweens::DelayedCall(
        config.RemoveBlockAnimFakeDoneTime,
        [self, moveTower, _block] {
            if (!self || self->currentTower != moveTower) return;
            Bus<Message::OnBlockRemovedDone>::Broadcast(_block);
        },
        moveTower);
}

}  // namespace game
