/*
 * Plays a sound for each bus message it subscribes to, and uses Update for what cannot be done at
 * once. PostGameStateChange only marks a loss, and the next Update decides whether it is still
 * worth playing. Update also hooks the UI clicks.
 */
#include "game/sound/game_sounds.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/core/game_manager.h"
#include "game/sound/sounds.h"

namespace game {

void GameSounds::OnEnable() {
    subscriptions.Add<Message::OnBlockRemoved>(this, &GameSounds::OnBlockRemoved);
    subscriptions.Add<Message::OnSetDices>(this, &GameSounds::OnSetDices);
    subscriptions.Add<Message::OnTowerFall>(this, &GameSounds::OnTowerFall);
    subscriptions.Add<Message::OnTreasureCoins>(this, &GameSounds::OnTreasureCoins);
    subscriptions.Add<Message::PostGameStateChange>(this, &GameSounds::PostGameStateChange);
}

void GameSounds::OnDisable() {
    subscriptions.Clear();
}

void GameSounds::Update() {
    Sounds::ApplySettings();
    if (lossHeard) {
        // Cleared before the state is tested, so a loss plays at most once and an outdated one is
        // dropped.
        lossHeard = false;
        if (GameManager::instance().GameState() == GameState::GameOverLose)
            Sounds::Play(SoundId::LevelLost);
    }
    // Tried each frame until the scene has a dispatcher; the flag then prevents a second listener,
    // which would double every click.
    if (!clickHooked && gameObject()->scene()) {
        if (engine::UiEventDispatcher* d =
                engine::UiEventDispatcher::Find(*gameObject()->scene())) {
            engine::Ref<GameSounds> self(this);
            // OnDisable does not remove this listener, so it checks for itself that the component
            // still exists and is enabled.
            d->onAnyClick.AddListener([self] {
                if (self && self->isActiveAndEnabled()) Sounds::Play(SoundId::ButtonPressed);
            });
            clickHooked = true;
        }
    }
}

void GameSounds::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    Sounds::Play(SoundId::BlockPulled);
}

void GameSounds::OnSetDices(int, BlockDataList, BlockDataList) {
    Sounds::Play(SoundId::DiceRattle);
}

void GameSounds::OnTowerFall(bool fall) {
    if (fall) Sounds::Play(SoundId::TowerFell);
}

void GameSounds::OnTreasureCoins(engine::Ref<engine::Transform>, int) {
    Sounds::Play(SoundId::ChestOpened);
}

void GameSounds::PostGameStateChange(GameState state, GameState) {
    if (state == GameState::GameOverWin) Sounds::Play(SoundId::LevelWon);
    if (state == GameState::GameOverLose) lossHeard = true;
}

}  // namespace game
