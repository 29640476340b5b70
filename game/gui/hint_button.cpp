/*
 * Turns a tap into one highlighted block. UseHint checks that a hint may be spent now, has
 * SafestAllowedBlock pick a candidate, pays through the game manager and broadcasts the block's
 * data as the only clickable one. Refresh brings the count and the button's lock in line with the
 * saved progress: at Start, on coin updates and after a hint is spent.
 */
#include "game/gui/hint_button.h"

#include <algorithm>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/model/match.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/level_manager.h"

namespace game {

// Starting from floor -1 lets a block on floor 0 win when nothing higher is safe. The comparison
// is strict, so of safe blocks on floors 3, 5 and 5 the first one on floor 5 is kept.
Block* SafestAllowedBlock(const Tower& tower, const Match& match) {
    int best = -1, bestFloor = -1;
    for (BlockId id : match.AllowedBlocks())
        if (match.AllowsSafely(id) && match.board().FloorOf(id) > bestFloor) {
            best = id;
            bestFloor = match.board().FloorOf(id);
        }
    return best >= 0 ? tower.BlockById(best) : nullptr;
}

void HintButton::Awake() {
    label_ = gameObject()->GetComponentInChildren<engine::Label>(true);
    if (engine::Button* b = GetComponent<engine::Button>())
        b->onClick.AddListener([self = engine::Ref<HintButton>(this)] {
            if (self) self->UseHint();
        });
}

void HintButton::OnEnable() {
    subscriptions_.Add<Message::OnCoinUpdate>(this, &HintButton::OnCoinUpdate);
}

void HintButton::OnDisable() {
    subscriptions_.Clear();
}

void HintButton::Start() {
    Refresh();
}

void HintButton::Refresh() {
    const int hints = GameManager::instance().Progress.hints;
    // The label's own key is set again with the new count; a label without a key keeps its text.
    if (engine::Label* l = label_.get(); l && !l->key.empty())
        l->SetKey(l->key, {{"count", hints}});
    if (engine::Button* b = GetComponent<engine::Button>()) b->interactable = hints > 0;
}

Block* HintButton::UseHint() {
    engine::Scene* scene = gameObject()->scene();
    GameManager& manager = GameManager::instance();
    if (!scene || manager.Progress.hints <= 0 || manager.GameState() != GameState::Gameplay)
        return nullptr;
    auto* levels = scene->FindObjectOfType<LevelManager>();
    auto* flow = scene->FindObjectOfType<GameplayManager>();
    // Between moves only: mid-move or mid-throw the board is about to change.
    if (!flow || !flow->MayStartMove()) return nullptr;
    Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    const Match* match = flow ? flow->match() : nullptr;
    Block* block = tower && match ? SafestAllowedBlock(*tower, *match) : nullptr;
    // Payment comes last and only once a block is found, so every earlier return leaves the count
    // as it was.
    if (!block || !manager.SpendHint()) return nullptr;
    // The hinted block alone keeps its colours until the next die is used.
    auto only = std::make_shared<BlockDataList>(BlockDataList{block->blockData});
    Bus<Message::OnClickableBlocksUpdated>::Broadcast(only);
    engine::Tweens::PunchScale(block->transform(), glm::vec3(0.18f), 0.6f, 6, 1.0f);
    lastHinted = block;
    Refresh();
    return block;
}

}  // namespace game
