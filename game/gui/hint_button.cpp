#include "game/gui/hint_button.h"

#include <algorithm>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/messenger.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/level_manager.h"

namespace game {

Block* SafestAllowedBlock(const Tower& tower, const GameplayDice& dice) {
    for (int f = tower.floorCount() - 1; f >= 0; --f) {
        const Floor* floor = tower.floor(f);
        if (!floor) continue;
        for (Block* b : floor->Blocks())
            if (dice.DiceAllow(b) && floor->CanSafelyRemove(b)) return b;
    }
    return nullptr;
}

void HintButton::Awake() {
    label_ = gameObject()->GetComponentInChildren<engine::Label>(true);
    if (engine::Button* b = GetComponent<engine::Button>())
        b->onClick.AddListener([self = engine::Ref<HintButton>(this)] {
            if (self) self->UseHint();
        });
}

void HintButton::OnEnable() {
    subscriptions_.Add(Message::OnCoinUpdate, this, &HintButton::OnCoinUpdate);
}

void HintButton::OnDisable() {
    subscriptions_.Clear();
}

void HintButton::Start() {
    Refresh();
}

void HintButton::Refresh() {
    const int hints = GameManager::instance().Progress.hints;
    if (engine::Label* l = label_.get()) {
        if (countFormat_.empty()) countFormat_ = l->text;  // the designer's, before any count
        std::string text = countFormat_;
        if (size_t at = text.find("{count}"); at != std::string::npos)
            text.replace(at, 7, std::to_string(hints));
        l->text = text;
    }
    if (engine::Button* b = GetComponent<engine::Button>()) b->interactable = hints > 0;
}

Block* HintButton::UseHint() {
    engine::Scene* scene = gameObject()->scene();
    GameManager& manager = GameManager::instance();
    if (!scene || manager.Progress.hints <= 0 || manager.GameState() != GameState::Gameplay ||
        manager.ThrowAnimInProgress)
        return nullptr;
    auto* levels = scene->FindObjectOfType<LevelManager>();
    auto* flow = scene->FindObjectOfType<GameplayManager>();
    Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    GameplayDice* dice = flow ? flow->gameplayDice.get() : nullptr;
    Block* block = tower && dice ? SafestAllowedBlock(*tower, *dice) : nullptr;
    if (!block || !manager.SpendHint()) return nullptr;
    // The hinted block alone keeps its colours until the next die is used.
    auto only = std::make_shared<BlockDataList>(BlockDataList{block->blockData});
    Messenger<std::shared_ptr<const BlockDataList>>::Broadcast(Message::OnClickableBlocksUpdated,
                                                               only);
    engine::Tweens::PunchScale(block->transform(), glm::vec3(0.18f), 0.6f, 6, 1.0f);
    lastHinted = block;
    Refresh();
    return block;
}

}  // namespace game
