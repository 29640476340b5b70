/*
 * Runs one level's HUD from button clicks and bus messages. A removed block launches a coin burst,
 * and when its last coin lands the HUD broadcasts a coin update that it also receives itself,
 * which refreshes the count and punches the icon. The re-throw button has two separate states:
 * shown or hidden by OnRerollVisible, and interactable or not by RerollAvailableUpdate. Restarting
 * goes through a question once pulls_ is above zero, and the question panel's own state tells
 * whether an answer still counts.
 */
#include "game/gui/gameplay_screen.h"

#include <string>

#include "engine/platform/system/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/gui/coin_punch.h"
#include "game/gui/game_texts.h"
#include "game/gui/gui_screen.h"
#include "game/rules/gameplay_manager.h"
#include "game/sound/sounds.h"

namespace game {

namespace {

// These two helpers skip a reference that holds nothing, so a template may leave a label or panel
// unbound.
void SetKey(const engine::Ref<engine::Label>& label, std::string_view key, engine::TextArgs args) {
    if (engine::Label* l = label.get()) l->SetKey(std::string(key), std::move(args));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.get()) o->SetActive(active);
}

}  // namespace

void GameplayScreen::Awake() {
    if (engine::Button* b = rerollButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &GameplayScreen::RerollButtonClick));
    if (engine::Button* b = restartButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &GameplayScreen::RestartButtonClick));
    if (engine::Button* b = restartYesButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &GameplayScreen::RestartConfirmed));
    if (engine::Button* b = restartKeepButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &GameplayScreen::RestartDeclined));
    SetActive(restartConfirmGO, false);
    // The button starts hidden and waits for an OnRerollVisible message to show it.
    OnRerollVisible(false);
}

void GameplayScreen::OnEnable() {
    subscriptions_.Add<Message::OnRerollVisible>(this, &GameplayScreen::OnRerollVisible);
    subscriptions_.Add<Message::OnCoinUpdate>(this, &GameplayScreen::OnCoinsUpdated);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &GameplayScreen::OnBlockRemoved);
    subscriptions_.Add<Message::OnCombo>(this, &GameplayScreen::OnCombo);
    subscriptions_.Add<Message::MoveMade>(this, &GameplayScreen::OnMoveMade);
}

void GameplayScreen::OnDisable() {
    subscriptions_.Clear();
    if (engine::UiParticleEmitter* emitter = coinPI.get())
        emitter->onLastParticleFinished.RemoveAllListeners();
}

void GameplayScreen::Start() {
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    const PlayerProgress& progress = GameManager::instance().Progress;
    if (engine::Label* l = levelText.get()) texts::ShowLevelTitle(*l, progress.GUILevel());
    SetKey(rerollCoinsText, texts::kRerollPrice, {{"n", config.RerollCoinsCost}});
    SetKey(subtractCoinsText, texts::kSpend, {{"n", config.RerollCoinsCost}});
    // Fills in the count without the punch and sets the re-throw button's first state.
    OnCoinsUpdated(false);
    // Created as an object of its own rather than as part of the HUD's template, which is why
    // OnDestroy has to remove it.
    coinSpawnGO = engine::CreateGameObject("CoinSpawn");
    if (engine::UiParticleEmitter* emitter = coinPI.get())
        emitter->onLastParticleFinished.AddListener(
            engine::CallWhileAlive(this, &GameplayScreen::OnLastParticleFinish));
}

void GameplayScreen::OnDestroy() {
    // One origin per HUD, not one per level piling up in the scene.
    if (engine::GameObject* go = coinSpawnGO.get(); go && !go->IsDestroying()) engine::Destroy(go);
}

// A HUD without a GUIScreen component counts as not closing.
bool GameplayScreen::Closing() const {
    const GUIScreen* screen = GetComponent<GUIScreen>();
    return screen && screen->IsClosing();
}

void GameplayScreen::OnBlockRemoved(engine::Ref<Block>, glm::vec3 _hitPoint) {
    // A restart's old HUD fades out beside the new one: only the new one pays.
    if (Closing()) return;
    // From the first pull on, RestartButtonClick asks before it restarts.
    ++pulls_;
    ShowCoinParticle(_hitPoint, GameplayConfiguration::instance().BlockRemovedCoins);
}

void GameplayScreen::ShowCoinParticle(glm::vec3 coinStartTR, int coins) {
    if (engine::GameObject* origin = coinSpawnGO.get())
        origin->transform()->SetPosition(coinStartTR);
    engine::UiParticleEmitter* emitter = coinPI.get();
    if (!emitter) return;
    // The first burst makes way for the new one, so a list with a single burst keeps exactly one
    // entry and a later call does not fly the earlier coins again.
    if (!emitter->bursts.empty()) emitter->bursts.erase(emitter->bursts.begin());
    emitter->bursts.push_back({0.0f, coins});
    // The emitter reads its origin from this transform, which was moved to the hit point above.
    emitter->emissionOrigin = coinSpawnGO ? coinSpawnGO->transform() : nullptr;
    emitter->Play();
}

void GameplayScreen::OnLastParticleFinish() {
    Sounds::Play(SoundId::CoinArrived);
    // No coins are added here; they are already in Progress. The message makes every listener,
    // this HUD included, read the total again, now with animation.
    Bus<Message::OnCoinUpdate>::Broadcast(true);
}

void GameplayScreen::OnCoinsUpdated(bool withAnim) {
    if (engine::Label* l = coinsText.get()) l->SetNumber(GameManager::instance().Progress.coins);
    if (withAnim) PunchCoinIcon(coinRT);
    RerollAvailableUpdate();
}

namespace {

GameplayManager* Flow() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
}

}  // namespace

void GameplayScreen::RerollAvailableUpdate() {
    engine::Button* b = rerollButton.get();
    if (!b) return;
    GameplayManager* flow = Flow();
    // With a flow in the scene, its answer decides alone. Without one, only the coins are compared
    // with the price.
    b->interactable = flow ? flow->ReThrowForSale()
                           : GameManager::instance().Progress.coins >=
                                 GameplayConfiguration::instance().RerollCoinsCost;
}

void GameplayScreen::OnMoveMade(MoveResult result) {
    // A decided level sells nothing more.
    if (IsDecided(result.outcome)) OnRerollVisible(false);
    // Runs after every move, since a move can change whether the match sells a re-throw even when
    // the coins stay the same.
    RerollAvailableUpdate();
}

void GameplayScreen::OnRerollVisible(bool visible) {
    if (visible && GameManager::instance().TutorialLevel()) {
        // The first level offers the re-throw only once this removal's pay covers it.
        const GameplayConfiguration& config = GameplayConfiguration::instance();
        // For example, with a price of 50 and 5 coins per block, 44 coins keep the button hidden
        // and 45 let it show.
        if (GameManager::instance().Progress.coins <
            config.RerollCoinsCost - config.BlockRemovedCoins)
            visible = false;
    }
    if (engine::Button* b = rerollButton.get()) b->gameObject()->SetActive(visible);
    RerollAvailableUpdate();
}

void GameplayScreen::RerollButtonClick() {
    GameplayManager* flow = Flow();
    // The purchase happens inside BuyReThrow; when it refuses, no spent amount is shown.
    if (!flow || !flow->BuyReThrow()) return;
    SetActive(subtractCoinsGO, true);
    // The delayed call captures this copy of the reference instead of reaching the panel through
    // the HUD.
    engine::Ref<engine::GameObject> shown = subtractCoinsGO;
    engine::Tweens::DelayedCall(
        subtractCoinsResetTime, [shown] { SetActive(shown, false); },
        engine::Ref<engine::Object>(this));
}

void GameplayScreen::RestartButtonClick() {
    if (Closing()) return;
    // Without a question panel there is nothing to ask with, so the restart happens at once
    // whatever the pull count.
    if (pulls_ == 0 || !restartConfirmGO) {
        GameManager::instance().RestartLevel();
        return;
    }
    ShowRestartQuestion(true);
}

void GameplayScreen::RestartConfirmed() {
    // A second tap during the fade stops here, because the first one has already made the question
    // non-interactable.
    if (Closing() || !RestartAsked()) return;
    ShowRestartQuestion(false);
    GameManager::instance().RestartLevel();
}

void GameplayScreen::RestartDeclined() {
    if (RestartAsked()) ShowRestartQuestion(false);
}

// The panel stays active while it fades out, so being active is not enough: the group's
// interactable flag separates a question still open from one already answered. Without a group,
// the active flag alone decides.
bool GameplayScreen::RestartAsked() const {
    const engine::GameObject* panel = restartConfirmGO.get();
    const auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    return panel && panel->activeSelf() && (!group || group->interactable);
}

void GameplayScreen::ShowRestartQuestion(bool shown) {
    engine::GameObject* panel = restartConfirmGO.get();
    if (!panel) return;
    engine::Ref<engine::CanvasGroup> group = panel->GetComponent<engine::CanvasGroup>();
    if (!group) {
        panel->SetActive(shown);
        return;
    }
    // A fade still running in the other direction would fight the new one over the same alpha.
    engine::Tweens::KillTweensOf(group.get());
    // Needed in both directions: a fade-out can only be seen on an active panel.
    panel->SetActive(true);
    // Set at once, not at the end of the fade, so RestartAsked changes its answer immediately.
    group->interactable = shown;
    group->blocksRaycasts = true;
    // Only the fade-in resets alpha. A fade-out starts from the present value, so declining
    // halfway through the fade-in does not make the panel jump to full opacity.
    if (shown) group->alpha = 0.0f;
    engine::Ref<engine::GameObject> self(panel);
    engine::FadeAlpha(group, shown ? 1.0f : 0.0f, restartAskFadeTime)
        .OnComplete([self, group, shown] {
            // Deactivates only after a fade-out, and only if the question was not opened again
            // meanwhile, which would have set interactable back to true.
            if (!shown && self && group && !group->interactable) self->SetActive(false);
        });
}

void GameplayScreen::OnCombo(int _combo) {
    engine::Ref<engine::Label> text;
    engine::Ref<engine::GameObject> display;
    // A single pull is no combo. From there 2 to 4 use the first banner, 5 to 9 the second, and 10
    // or more the third.
    if (_combo <= 1) return;
    if (_combo <= 4) {
        text = comboText1;
        display = comboGO1;
    } else if (_combo <= 9) {
        text = comboText2;
        display = comboGO2;
    } else {
        text = comboText3;
        display = comboGO3;
    }
    SetKey(text, texts::kCombo, {{"n", _combo}});
    SetActive(display, true);
    engine::Tweens::DelayedCall(
        comboResetTime, [display] { SetActive(display, false); },
        engine::Ref<engine::Object>(this));
}

}  // namespace game
