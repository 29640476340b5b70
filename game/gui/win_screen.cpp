#include "game/gui/win_screen.h"

#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/gui/coin_punch.h"
#include "game/physics/treasure.h"
#include "game/sound/sounds.h"

namespace game {

namespace {

constexpr float kPayoutBurstTime = 0.3f;  // seconds into the flight's cycle
constexpr std::string_view kCoinsMark = "{coins}";
constexpr std::string_view kGainMark = "{gain}";

void Fill(engine::Label& label, std::string_view mark, const std::string& value) {
    if (size_t at = label.text.find(mark); at != std::string::npos)
        label.text.replace(at, mark.size(), value);
}

// The designer's text with its "{coins}" mark replaced by the number.
void FillCoins(engine::Label& label, int coins) {
    Fill(label, kCoinsMark, std::to_string(coins));
}

void Show(engine::Label* label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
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
        l->text = "Level " + std::to_string(manager.Progress.GUILevel());
    if (engine::Label* l = paidText.get()) {
        const int gain = manager.Progress.coins - manager.LevelStartCoins;
        Fill(*l, kGainMark, (gain >= 0 ? "+" : "\u2212") + std::to_string(gain < 0 ? -gain : gain));
        FillCoins(*l, gain);
    }
    const bool opened = manager.ChestCoinsPaid > 0 && manager.ChestOpened;
    if (engine::Label* l = chestText.get(); l && opened) FillCoins(*l, manager.ChestCoinsPaid);
    Show(chestText.get(), opened);
    // A count win with the chest still locked: what digging down to it would have paid.
    const Treasure* chest = gameObject()->scene()
                                ? gameObject()->scene()->FindObjectOfType<Treasure>()
                                : nullptr;
    const bool missed = !opened && chest && chest->treasureUnlockFloorValue() >= 0;
    if (engine::Label* l = missedChestText.get(); l && missed)
        FillCoins(*l, Treasure::Payout(GameplayConfiguration::instance().TreasureCoins,
                                       chest->treasureUnlockFloorValue()));
    Show(missedChestText.get(), missed);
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
        l->text = std::to_string(GameManager::instance().Progress.coins - coinsInFlight_);
    if (withAnim) PunchCoinIcon(coinRT);
}

void WinScreen::NextLevelButtonClick() {
    GameManager::instance().StartLevel();
}

}  // namespace game
