/*
 * Shows one of four texts when the current match reports a dead end, and hides the panel
 * otherwise. Judge works everything out afresh from the game state, the match and its ways out, so
 * no verdict is stored between calls. Bus messages drive it: a forced block update or unlocked
 * input calls Judge, while locked input, new dice or a removed block only hide the panel.
 */
#include "game/gui/dead_end_line.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/model/match.h"
#include "game/rules/gameplay_manager.h"

namespace game {

void DeadEndLine::OnEnable() {
    subscriptions_.Add<Message::OnClickableBlocksForceUpdate>(this, &DeadEndLine::Judge);
    subscriptions_.Add<Message::LockInput>(this, &DeadEndLine::OnLockInput);
    subscriptions_.Add<Message::OnSetDices>(this, &DeadEndLine::OnSetDices);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &DeadEndLine::OnBlockRemoved);
    Hide();
}

void DeadEndLine::OnDisable() {
    subscriptions_.Clear();
}

void DeadEndLine::Judge() {
    const GameManager& game = GameManager::instance();
    engine::Scene* scene = engine::Scene::Active();
    auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
    const Match* match = flow ? flow->match() : nullptr;
    // Dice nobody has seen yet, or a level already decided, leave nothing to say.
    if (!match || game.ThrowAnimInProgress || game.GameState() != GameState::Gameplay ||
        !match->DeadEnd()) {
        Hide();
        return;
    }
    // A non-null match implies a non-null flow, so flow needs no check of its own here.
    const WaysOut ways = flow->WaysOutNow();
    // The case with both ways out has to be tested first: with a re-throw and a chest open, the
    // second test would also match and leave the chest unmentioned.
    const std::string& line = ways.reThrow && ways.chest ? rerollChestText
                              : ways.reThrow             ? rerollText
                              : ways.chest               ? chestText
                                                         : restartText;
    if (engine::Label* l = text.get()) l->SetKey(line);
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
