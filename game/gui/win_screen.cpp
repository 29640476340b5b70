#include "game/gui/win_screen.h"

#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/gui/coin_punch.h"
#include "game/gui/game_texts.h"
#include "game/physics/treasure.h"
#include "game/sound/sounds.h"

namespace game {

namespace {

constexpr float kPayoutBurstTime = 0.3f;  // seconds into the flight's cycle
// The designer's text with its "{coins}" mark filled by the number.
void FillCoins(engine::Label& label, int coins) {
    label.SetKey(label.key, {{"coins", coins}});
}

}  // namespace

void WinScreen::Awake() {
    if (engine::Button* b = NextLevelButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &WinScreen::NextLevelButtonClick));
    if (engine::UiParticleEmitter* e = coinPI.get())
        e->onLastParticleFinished.AddListener(
            engine::CallWhileAlive(this, &WinScreen::OnLastParticleFinish));
    const GameManager& manager = GameManager::instance();
    if (engine::Label* l = levelText.get())
        l->SetKey(texts::kLevel, {{"n", std::to_string(manager.Progress.GUILevel())}});
    if (engine::Label* l = paidText.get()) FillCoins(*l, manager.LevelCoinsPaid);
    if (engine::Label* l = chestText.get()) {
        // The chest's line only for a chest that was collected.
        if (manager.ChestCoinsPaid > 0)
            FillCoins(*l, manager.ChestCoinsPaid);
        else
            l->gameObject()->SetActive(false);
    }
    // The chest's coins are in the record already; the counter takes them in with their flight.
    coinsInFlight_ = manager.ChestCoinsPaid;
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
                     Treasure::Payout(GameplayConfiguration::instance().TreasureCoins, winFloor));
}

void WinScreen::ShowCoinParticle(engine::Ref<engine::Transform> coinStartTR, int coins) {
    engine::UiParticleEmitter* emitter = coinPI.get();
    if (!emitter) {
        coinsInFlight_ = 0;
        OnCoinsUpdated(true);
        return;
    }
    if (!emitter->bursts.empty()) emitter->bursts.erase(emitter->bursts.begin());
    emitter->bursts.push_back({kPayoutBurstTime, coins});
    emitter->emissionOrigin = coinStartTR;
    emitter->Play();
}

void WinScreen::OnLastParticleFinish() {
    coinsInFlight_ = 0;
    Sounds::Play(SoundId::CoinArrived);
    OnCoinsUpdated(true);
}

void WinScreen::OnCoinsUpdated(bool withAnim) {
    if (engine::Label* l = coinsText.get())
        l->SetNumber(GameManager::instance().Progress.coins - coinsInFlight_);
    if (withAnim) PunchCoinIcon(coinRT);
}

void WinScreen::NextLevelButtonClick() {
    GameManager::instance().StartLevel();
}

}  // namespace game
