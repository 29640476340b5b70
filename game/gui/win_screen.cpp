#include "game/gui/win_screen.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/gui/coin_punch.h"

namespace game {

namespace {
constexpr float kPayoutBurstTime = 0.3f;  // seconds into the flight's cycle
}

int WinScreen::Payout(int treasureCoins, int winFloor) {
    return std::max(kMinimumPayout, treasureCoins - kCoinsPerFloor * winFloor);
}

void WinScreen::Awake() {
    if (engine::Button* b = NextLevelButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &WinScreen::NextLevelButtonClick));
    if (engine::UiParticleEmitter* e = coinPI.get())
        e->onLastParticleFinished.AddListener(engine::CallWhileAlive(this, &WinScreen::OnLastParticleFinish));
    const PlayerProgress& progress = GameManager::instance().Progress;
    if (engine::Label* l = levelText.get())
        l->text = "Level " + std::to_string(progress.GUILevel());
    OnCoinsUpdated(false);
}

void WinScreen::OnEnable() {
    subscriptions_.Add(Message::OnTreasureCoins, this, &WinScreen::OnTreasureCoins);
}

void WinScreen::OnDisable() {
    subscriptions_.Clear();
    if (engine::UiParticleEmitter* e = coinPI.get()) e->onLastParticleFinished.RemoveAllListeners();
}

void WinScreen::OnTreasureCoins(engine::Ref<engine::Transform> _coinSpawnTR, int winFloor) {
    ShowCoinParticle(_coinSpawnTR,
                     Payout(GameplayConfiguration::instance().TreasureCoins, winFloor));
}

void WinScreen::ShowCoinParticle(engine::Ref<engine::Transform> coinStartTR, int coins) {
    GameManager& manager = GameManager::instance();
    manager.Progress.AddCoins(coins);
    // Saved at once: a process that ends before the next save keeps what the player saw paid.
    manager.UpdateProgress();
    engine::UiParticleEmitter* emitter = coinPI.get();
    if (!emitter) return;
    if (!emitter->bursts.empty()) emitter->bursts.erase(emitter->bursts.begin());
    emitter->bursts.push_back({kPayoutBurstTime, coins});
    emitter->emissionOrigin = coinStartTR;
    emitter->Play();
}

void WinScreen::OnLastParticleFinish() {
    OnCoinsUpdated(true);
}

void WinScreen::OnCoinsUpdated(bool withAnim) {
    if (engine::Label* l = coinsText.get())
        l->text = std::to_string(GameManager::instance().Progress.coins);
    if (withAnim) PunchCoinIcon(coinRT);
}

void WinScreen::NextLevelButtonClick() {
    GameManager::instance().StartLevel();
}

}  // namespace game
