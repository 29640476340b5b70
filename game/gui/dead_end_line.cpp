#include "game/gui/dead_end_line.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"

namespace game {

namespace {

// Whether some block the dice allow can be taken with every floor left standing.
bool SafePullLeft(const GameplayDice& rules, const Tower& tower) {
    for (int f = 0; f < tower.floorCount(); ++f) {
        const Floor* floor = tower.floor(f);
        for (Block* block : floor->Blocks())
            if (rules.DiceAllow(block) && floor->CanSafelyRemove(block)) return true;
    }
    return false;
}

}  // namespace

void DeadEndLine::OnEnable() {
    subscriptions_.Add(Message::OnClickableBlocksForceUpdate, this, &DeadEndLine::Judge);
    subscriptions_.Add(Message::LockInput, this, &DeadEndLine::OnLockInput);
    subscriptions_.Add(Message::OnSetDices, this, &DeadEndLine::OnSetDices);
    subscriptions_.Add(Message::OnBlockRemoved, this, &DeadEndLine::OnBlockRemoved);
    Hide();
}

void DeadEndLine::OnDisable() {
    subscriptions_.Clear();
}

void DeadEndLine::Judge() {
    const GameManager& game = GameManager::instance();
    engine::Scene* scene = engine::Scene::Active();
    auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
    const GameplayDice* rules = flow ? flow->gameplayDice.get() : nullptr;
    const Tower* tower = rules ? rules->currentTower.get() : nullptr;
    // Dice nobody has seen yet, or a level already over, leave nothing to say.
    if (!rules || !tower || game.ThrowAnimInProgress || game.GameState() != GameState::Gameplay ||
        tower->HasUnsupportedFloor() || SafePullLeft(*rules, *tower)) {
        Hide();
        return;
    }
    const bool canReroll = flow->currentLevelSO &&
                           flow->currentLevelSO->DiceGameplayType == DiceGameplayType::Reroll;
    if (engine::Label* l = text.get()) l->SetKey(canReroll ? rerollText : restartText);
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
}

void DeadEndLine::Hide() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void DeadEndLine::OnLockInput(bool locked) {
    if (locked)
        Hide();
    else
        Judge();
}

void DeadEndLine::OnSetDices(int, BlockDataList, BlockDataList) {
    Hide();
}

void DeadEndLine::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    Hide();
}

}  // namespace game
