/*
 * Turns bus messages into sentences for the screen reader. The handlers are subscribed while the
 * component is enabled and dropped together when it is disabled. Most of them format a text and
 * speak it at once. A loss takes two steps: the state handler only raises lossPending_, and the
 * next Update speaks it if the game is still lost.
 */
#include "game/gui/announcer.h"

#include <iterator>

#include "engine/platform/services/screen_reader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/texts.h"
#include "game/core/game_manager.h"
#include "game/gui/game_texts.h"
#include "game/level/tower.h"
#include "game/rules/level_manager.h"

namespace game {

std::string Announcer::FaceName(const BlockData& face) {
    // The enum value is used directly as the index, so value 0 reads the first key and the order
    // of the enum must match the key tables. A value past the end of the table gives an empty
    // string.
    const auto name = [](auto value, const auto& keys) {
        const size_t i = static_cast<size_t>(value);
        return i < std::size(keys) ? engine::Texts::Get(keys[i]) : std::string();
    };
    const std::string color =
        face.BlockColor != BlockColor::NoColor ? name(face.BlockColor, texts::kSayColors) : "";
    const std::string shape =
        face.BlockShape != BlockShape::NoShape ? name(face.BlockShape, texts::kSayShapes) : "";
    // With one half missing, the concatenation is just the other half; with both missing it is
    // empty. Only a face with both goes through the translated pattern, which sets the word order.
    if (color.empty() || shape.empty()) return color + shape;
    return engine::Texts::Format(texts::kSayFace, {{"color", color}, {"shape", shape}});
}

void Announcer::OnEnable() {
    subscriptions_.Add<Message::OnSetDices>(this, &Announcer::OnSetDices);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &Announcer::OnBlockRemoved);
    subscriptions_.Add<Message::PreGameStateChange>(this, &Announcer::OnGameStatePreChange);
    subscriptions_.Add<Message::OnCoinUpdate>(this, &Announcer::OnCoinsUpdated);
}

void Announcer::OnDisable() { subscriptions_.Clear(); }

void Announcer::OnSetDices(int, BlockDataList, BlockDataList up) {
    std::string faces;
    for (const BlockDataPtr& face : up) {
        if (!face) continue;
        // The separator goes in only once something has been collected, so it never leads the
        // sentence.
        if (!faces.empty()) faces += engine::Texts::Get(texts::kSayFaceSeparator);
        faces += FaceName(*face);
    }
    if (!faces.empty())
        engine::ScreenReader::Say(engine::Texts::Format(texts::kSayDiceThrown, {{"faces", faces}}));
}

void Announcer::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    engine::Scene* scene = gameObject()->scene();
    // The count comes from the current tower, not from the message; if the scene, the level
    // manager or the tower is missing, nothing is said.
    auto* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    const Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    if (!tower) return;
    engine::ScreenReader::Say(
        engine::Texts::Format(texts::kSayBlockTaken, {{"n", tower->GetCurrentNumberOfBlocks()}}));
}

void Announcer::OnGameStatePreChange(GameState newState, GameState) {
    // Every state change rewrites the flag, so a restart that enters the lose state and moves on
    // to Gameplay in one call leaves it false before Update can see it.
    lossPending_ = newState == GameState::GameOverLose;
    if (newState != GameState::GameOverWin) return;
    // Said before the win advances the level: the number of the level just played.
    engine::ScreenReader::Say(engine::Texts::Format(
        texts::kSayLevelWon, {{"n", std::to_string(GameManager::instance().Progress.GUILevel())}}));
}

void Announcer::Update() {
    if (!lossPending_) return;
    // Cleared before the state check, so one loss is spoken at most once.
    lossPending_ = false;
    const GameManager& manager = GameManager::instance();
    if (manager.GameState() != GameState::GameOverLose) return;
    engine::ScreenReader::Say(engine::Texts::Format(
        manager.LastLoss == LevelLoss::NoMoveLeft ? texts::kSayLevelStuck : texts::kSayLevelLost,
        {{"n", std::to_string(manager.Progress.GUILevel())}}));
}

void Announcer::OnCoinsUpdated(bool withAnim) {
    // Only the refresh after a payout or a purchase; the HUD's first quiet one says nothing.
    if (!withAnim) return;
    // Speaks the new total, not the amount gained or spent.
    engine::ScreenReader::Say(
        engine::Texts::Format(texts::kSayCoins, {{"n", GameManager::instance().Progress.coins}}));
}

}  // namespace game
