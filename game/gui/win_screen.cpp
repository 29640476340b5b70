/*
 * Fills the win card from what the game manager recorded and keeps the chest's coins off the
 * counter until their flight ends. Awake sets the texts and, after an opened chest, hides the
 * card; OnTreasureCoins then starts the flight. The last particle, a tap on the skip button and a
 * timer all end in RevealCard, which does its work once. The paths share coinsInFlight_: the
 * counter shows the record less that amount, so a path that clears it must refresh the counter
 * afterwards.
 */
#include "game/gui/win_screen.h"

#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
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

// The designer's text (a key of the string tables) with its marks filled.
void FillMarks(engine::Label& label, engine::TextArgs args) {
    // A label without a key keeps the text it has, since there is no designer text to fill.
    if (!label.key.empty()) label.SetKey(label.key, std::move(args));
}

void FillCoins(engine::Label& label, int coins) {
    FillMarks(label, {{"coins", coins}});
}

// Labels may be left unbound by the template, so a null one is passed over.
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
    if (engine::Label* l = levelText.get()) texts::ShowLevelTitle(*l, manager.Progress.GUILevel());
    if (engine::Label* l = paidText.get()) {
        const int gain = manager.Progress.coins - manager.LevelStartCoins;
        // Widened before the sign is turned, so that even the lowest int has a positive size. A
        // start of 120 coins and a record of 95 give a gain of -25, a size of 25 and the text
        // "−25".
        const int64_t size = gain < 0 ? -int64_t{gain} : gain;
        FillMarks(*l, {{"gain", (gain >= 0 ? "+" : "\u2212") + engine::Texts::Number(size)},
                       {"coins", gain}});
    }
    const bool opened = manager.ChestCoinsPaid > 0 && manager.ChestOpened;
    if (engine::Label* l = chestText.get(); l && opened) FillCoins(*l, manager.ChestCoinsPaid);
    Show(chestText.get(), opened);
    // A count win with the chest still locked: what digging down to it would have paid.
    const Treasure* chest =
        gameObject()->scene() ? gameObject()->scene()->FindObjectOfType<Treasure>() : nullptr;
    // A negative unlock floor means there is no payout to name, so the line stays hidden.
    const bool missed = !opened && chest && chest->treasureUnlockFloorValue() >= 0;
    if (engine::Label* l = missedChestText.get(); l && missed)
        FillCoins(*l, Treasure::Payout(GameplayConfiguration::instance().TreasureCoins,
                                       chest->treasureUnlockFloorValue()));
    Show(missedChestText.get(), missed);
    // The chest's coins are in the record already; the counter takes them in with their flight.
    coinsInFlight_ = manager.ChestCoinsPaid;
    // Must follow the line above: with 150 coins in the record and 30 of them the chest's, the
    // counter opens at 120. The icon stays still, as nothing has arrived yet.
    OnCoinsUpdated(false);
    if (engine::Button* b = skipShowButton.get()) {
        b->onClick.AddListener(engine::CallWhileAlive(this, &WinScreen::RevealCard));
        b->gameObject()->SetActive(false);
    }
    // An open chest has its moment before the card.
    if (opened && cardGroup) {
        // The flag starts out true, so without a chest's show RevealCard returns at once and the
        // card is left as the template made it.
        cardShown_ = false;
        for (engine::CanvasGroup* g : {cardGroup.get(), dimGroup.get()})
            if (g) {
                // Besides being invisible, the card gives up its input, so it can't take a tap
                // during the show.
                g->alpha = 0.0f;
                g->interactable = false;
                g->blocksRaycasts = false;
            }
        if (engine::Button* b = skipShowButton.get()) b->gameObject()->SetActive(true);
        engine::Ref<WinScreen> self(this);
        engine::Tweens::DelayedCall(
            longestShow,
            [self] {
                // The card may have been shown by then, by a tap or the landing coins;
                // RevealCard's own guard makes this late call harmless.
                if (self) self->RevealCard();
            },
            self);
    }
}

void WinScreen::RevealCard() {
    if (cardShown_) return;
    // Set before the steps below, so a call that comes back here while they run ends at the guard.
    cardShown_ = true;
    if (coinsInFlight_ > 0) {
        // Skipped: the coins still in the air are counted in at once.
        if (engine::UiParticleEmitter* e = coinPI.get()) e->Stop(true);
        // Cleared before the refresh, which subtracts it from the record.
        coinsInFlight_ = 0;
        OnCoinsUpdated(true);
    }
    if (engine::Button* b = skipShowButton.get()) b->gameObject()->SetActive(false);
    for (const engine::Ref<engine::CanvasGroup>& group : {cardGroup, dimGroup}) {
        engine::CanvasGroup* g = group.get();
        if (!g) continue;
        // Input comes back at once, while the fade is still running, so the player needn't wait
        // for full opacity.
        g->interactable = true;
        g->blocksRaycasts = true;
        engine::FadeAlpha(group, 1.0f, cardShowTime);
    }
}

void WinScreen::OnEnable() {
    subscriptions_.Add<Message::OnTreasureCoins>(this, &WinScreen::OnTreasureCoins);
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
    // With no emitter no last particle will ever report, so the counting and the reveal happen
    // here.
    if (!emitter) {
        coinsInFlight_ = 0;
        OnCoinsUpdated(true);
        RevealCard();
        return;
    }
    // The first burst gives way to this payout, so its count isn't added to the flight; bursts
    // after the first are kept.
    if (!emitter->bursts.empty()) emitter->bursts.erase(emitter->bursts.begin());
    emitter->bursts.push_back({kPayoutBurstTime, coins});
    emitter->emissionOrigin = coinStartTR;
    emitter->Play();
}

void WinScreen::OnLastParticleFinish() {
    // Cleared first, for the counter's sake and so that RevealCard skips its own counting and the
    // icon is punched once.
    coinsInFlight_ = 0;
    Sounds::Play(SoundId::CoinArrived);
    OnCoinsUpdated(true);
    RevealCard();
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
