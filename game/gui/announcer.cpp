#include "game/gui/announcer.h"

#include "engine/platform/services/screen_reader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/level/tower.h"
#include "game/rules/level_manager.h"

namespace game {

std::string AnnouncementTexts::Fill(const std::string& text, const std::string& value) {
    const size_t at = text.find("{}");
    return at == std::string::npos ? text : text.substr(0, at) + value + text.substr(at + 2);
}

std::string AnnouncementTexts::FaceName(const BlockData& face) const {
    const auto index = [](auto value) { return static_cast<size_t>(value); };
    std::string name;
    if (face.BlockColor != BlockColor::NoColor && index(face.BlockColor) < colorNames.size())
        name = colorNames[index(face.BlockColor)];
    if (face.BlockShape != BlockShape::NoShape && index(face.BlockShape) < shapeNames.size())
        name += (name.empty() ? "" : " ") + shapeNames[index(face.BlockShape)];
    return name;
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
        if (!faces.empty()) faces += texts.faceSeparator;
        faces += texts.FaceName(*face);
    }
    if (!faces.empty()) engine::ScreenReader::Say(AnnouncementTexts::Fill(texts.diceThrown, faces));
}

void Announcer::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    engine::Scene* scene = gameObject()->scene();
    auto* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    const Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    engine::ScreenReader::Say(AnnouncementTexts::Fill(
        texts.blockTaken, tower ? std::to_string(tower->GetCurrentNumberOfBlocks()) : "?"));
}

void Announcer::OnGameStatePreChange(GameState newState, GameState) {
    lossPending_ = newState == GameState::GameOverLose;
    if (newState != GameState::GameOverWin) return;
    // Said before the win advances the level: the number of the level just played.
    engine::ScreenReader::Say(AnnouncementTexts::Fill(
        texts.levelWon, std::to_string(GameManager::instance().Progress.GUILevel())));
}

void Announcer::Update() {
    if (!lossPending_) return;
    lossPending_ = false;
    const GameManager& manager = GameManager::instance();
    if (manager.GameState() != GameState::GameOverLose) return;
    engine::ScreenReader::Say(AnnouncementTexts::Fill(
        manager.LastLoss == LevelLoss::NoMoveLeft ? texts.levelStuck : texts.levelLost,
        std::to_string(manager.Progress.GUILevel())));
}

void Announcer::OnCoinsUpdated(bool withAnim) {
    // Only the refresh after a payout or a purchase; the HUD's first quiet one says nothing.
    if (!withAnim) return;
    engine::ScreenReader::Say(
        AnnouncementTexts::Fill(texts.coins, std::to_string(GameManager::instance().Progress.coins)));
}

}  // namespace game
