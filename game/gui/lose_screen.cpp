/*
 * Fills the whole card once, in Awake, from the game manager's progress and last loss and, when no
 * move was left, from the dice the rules still hold. Nothing is refreshed afterwards, so the loss
 * must be recorded before the screen is made. The restart button hands over to the game manager.
 */
#include "game/gui/lose_screen.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/assets_configuration.h"
#include "game/core/game_manager.h"
#include "game/gui/game_texts.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"

namespace game {

void LoseScreen::Awake() {
    if (engine::Button* b = restartButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &LoseScreen::RestartButtonClick));
    const GameManager& manager = GameManager::instance();
    const PlayerProgress& progress = manager.Progress;
    if (engine::Label* l = levelText.get()) texts::ShowLevelTitle(*l, progress.GUILevel());
    if (engine::Label* l = coinsText.get()) l->SetNumber(progress.coins);
    // Nothing fell when the dice left name no block: the card says what did happen.
    const bool noMove = manager.LastLoss == LevelLoss::NoMoveLeft;
    // Both pairs are set, the hidden one as well as the shown one, so the result does not depend
    // on which nodes the template leaves active.
    for (auto& [text, shown] : {std::pair{fellTitle, !noMove}, std::pair{fellHint, !noMove},
                                std::pair{noMoveTitle, noMove}, std::pair{noMoveHint, noMove}})
        if (engine::GameObject* go = text.get()) go->SetActive(shown);
    if (engine::RectTransform* row = noMoveDice.get()) row->gameObject()->SetActive(noMove);
    // The rules still hold the dice that ended the level.
    engine::Scene* scene = gameObject()->scene();
    const auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
    const GameplayDice* rules = flow ? flow->gameplayDice.get() : nullptr;
    // Without a GameplayManager in the scene, or without its dice, the row stays empty while the
    // title and hint still show.
    if (noMove && rules) ShowDice(rules->AllDicesLeft);
}

void LoseScreen::ShowDice(const BlockDataList& faces) {
    engine::RectTransform* row = noMoveDice.get();
    if (!row) return;
    const AssetsConfiguration& assets = AssetsConfiguration::instance();
    // A tile is as high as the row, up to 160 units, and the gap is 35% of a tile. Three faces at
    // 160 give gaps of 56 and a width of 3 * 160 + 2 * 56 = 592.
    const float tile = std::min(row->sizeDelta.y, 160.0f), gap = tile * 0.35f;
    // The test for an empty list matters because size() is unsigned: 0 - 1 would wrap to a huge
    // number.
    const float width = faces.size() * tile + (faces.size() > 0 ? faces.size() - 1 : 0) * gap;
    diceShown_ = 0;
    for (const BlockDataPtr& face : faces) {
        if (!face) continue;
        engine::GameObject* die = engine::CreateGameObject("DeadDie", row->transform());
        auto* rect = die->AddComponent<engine::RectTransform>();
        rect->sizeDelta = glm::vec2(tile);
        // Tiles run from left to right around the row's middle: for three faces of 160 the x
        // positions are -296 + 80 = -216, then 0, then 216.
        rect->anchoredPosition = {-width * 0.5f + tile * 0.5f + diceShown_ * (tile + gap), 0.0f};
        auto* body = die->AddComponent<engine::UiImage>();
        body->SetSprite("button");
        body->type = engine::ImageType::Sliced;
        body->sliceScale = 1.6f;
        body->color = glm::vec4(0.11f, 0.17f, 0.3f, 1.0f);
        // Tile and mark are pictures only and must not catch touches.
        body->raycastTarget = false;
        engine::GameObject* mark = engine::CreateGameObject("Face", die->transform());
        auto* markRect = mark->AddComponent<engine::RectTransform>();
        markRect->sizeDelta = glm::vec2(tile * 0.6f);
        auto* image = mark->AddComponent<engine::UiImage>();
        image->raycastTarget = false;
        const auto color = static_cast<size_t>(face->BlockColor);
        const auto shape = static_cast<size_t>(face->BlockShape);
        // Colour is tested first, so a face with a colour is drawn as that colour whatever its
        // shape. The range checks guard the table lookups; a face that matches neither branch gets
        // no sprite on its mark.
        if (face->BlockColor != BlockColor::NoColor && color < assets.NormalBlockSO.size()) {
            image->SetSprite("panel");
            image->type = engine::ImageType::Sliced;
            image->color = assets.NormalBlockSO[color].BaseColor;
        } else if (face->BlockShape != BlockShape::NoShape && shape < assets.AllBlockShapeData.size()) {
            image->SetSprite(assets.AllBlockShapeData[shape]);
            image->preserveAspect = true;
        }
        ++diceShown_;
    }
}

void LoseScreen::RestartButtonClick() {
    // The loss counted the attempt; the same level is built again.
    GameManager::instance().StartLevel();
}

}  // namespace game
