/*
 * Tries each block the match allows on a copy of the match and puts a badge over those whose pull
 * comes out as LostByNoMove. Judge rebuilds the whole set when the clickable blocks are refreshed
 * or input is unlocked; a lock, a new throw, a removal or disabling the component empties it. In
 * between, Update only moves the badges held in marks_, so the rules do not run again each frame.
 */
#include "game/gui/trap_marks.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/model/match.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"

namespace game {

void TrapMarks::OnEnable() {
    subscriptions_.Add<Message::OnClickableBlocksForceUpdate>(this, &TrapMarks::Judge);
    subscriptions_.Add<Message::LockInput>(this, &TrapMarks::OnLockInput);
    subscriptions_.Add<Message::OnSetDices>(this, &TrapMarks::OnSetDices);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &TrapMarks::OnBlockRemoved);
}

void TrapMarks::OnDisable() {
    subscriptions_.Clear();
    Clear();
}

// Skips badges that are gone or already being destroyed, so it may be called at any time, also
// twice in a row.
void TrapMarks::Clear() {
    for (Mark& m : marks_)
        if (engine::GameObject* badge = m.badge.get(); badge && !badge->IsDestroying())
            engine::Destroy(badge);
    marks_.clear();
}

// Unlocking judges afresh instead of bringing old marks back, since the match may have moved on
// while input was locked.
void TrapMarks::OnLockInput(bool locked) {
    if (locked)
        Clear();
    else
        Judge();
}

void TrapMarks::OnSetDices(int, BlockDataList, BlockDataList) {
    Clear();
}

void TrapMarks::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    Clear();
}

// Clearing comes first, so every early return below leaves the tower unmarked and a repeated call
// never doubles a badge.
void TrapMarks::Judge() {
    Clear();
    engine::Scene* scene = engine::Scene::Active();
    auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
    const GameplayDice* rules = flow ? flow->gameplayDice.get() : nullptr;
    const Match* match = flow ? flow->match() : nullptr;
    Tower* tower = rules ? rules->currentTower.get() : nullptr;
    const GameManager& game = GameManager::instance();
    if (!match || !tower || !container || game.ThrowAnimInProgress ||
        game.GameState() != GameState::Gameplay || match->Decided() ||
        match->level().DiceGameplayType != DiceGameplayType::DoubleCoding)
        return;
    // Only a pull that leaves the throw's last two dice can lose this way, and such a pull
    // makes no new throw: the look-ahead draws nothing from the shared generator.
    if (rules->AllDicesLeft.size() != 4) return;
    for (int f = 0; f < tower->floorCount(); ++f) {
        const Floor* floor = tower->floor(f);
        if (!floor) continue;
        for (Block* block : floor->Blocks()) {
            if (!block || block->id < 0 || !match->Allows(block->id)) continue;
            // The pull is tried on a fresh copy for each block: the running match keeps its state,
            // and no candidate sees the effect of another's pull.
            Match ahead = *match;
            if (ahead.Take(block->id).outcome != MatchState::LostByNoMove) continue;
            engine::GameObject* badge = engine::CreateGameObject("TrapMark", container->transform());
            auto* rect = badge->AddComponent<engine::RectTransform>();
            rect->sizeDelta = glm::vec2(size);
            auto* image = badge->AddComponent<engine::UiImage>();
            image->SetSprite("button");
            image->type = engine::ImageType::Sliced;
            image->sliceScale = 1.4f;
            image->color = color;
            // The badge lies over the very block it warns about; as a raycast target its image
            // could catch the touch meant for that block.
            image->raycastTarget = false;
            engine::GameObject* text = engine::CreateGameObject("Mark", badge->transform());
            text->AddComponent<engine::RectTransform>()->Stretch();
            auto* label = text->AddComponent<engine::Label>();
            label->text = "!";
            label->fontSize = size * 0.7f;
            label->wordWrap = false;
            marks_.push_back({engine::Ref<Block>(block), engine::Ref<engine::GameObject>(badge)});
        }
    }
    // Places the new badges at once, so that they don't wait for the next frame to reach their
    // blocks.
    Update();
}

void TrapMarks::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (Mark& m : marks_) {
        Block* block = m.block.get();
        engine::GameObject* badge = m.badge.get();
        // A block or badge may vanish before the next Clear; its mark then stays in the list and
        // is passed over.
        if (!block || !badge) continue;
        auto* rect = badge->GetComponent<engine::RectTransform>();
        const glm::vec3 at = camera->WorldToScreenPoint(block->transform()->position());
        // A depth of zero or less is not in front of the camera, where the projected x and y mean
        // nothing; the badge keeps its last place.
        if (rect && at.z > 0.0f) rect->PlacePivotAt({at.x, at.y}, w, h);
    }
}

std::vector<Block*> TrapMarks::Marked() const {
    std::vector<Block*> blocks;
    for (const Mark& m : marks_)
        if (Block* b = m.block.get()) blocks.push_back(b);
    return blocks;
}

}  // namespace game
