// GameplayScreen: the HUD of one level, on the root of the Gameplay screen. It shows the level
// and the coins, flies the coins of every removed block from the tapped point to the coin icon
// (the game manager has paid them), offers the manual re-throw at its price (the block
// selection flow sells it), shows the combo banners and restarts the level (asking first once
// the level has a pull in it, so one stray tap never throws a level away). The screen manager
// makes a fresh HUD for every Gameplay
// state; its emission origin object lives and dies with it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/model/move_result.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class UiParticleEmitter;
}  // namespace engine

namespace game {

class Block;

class GameplayScreen : public engine::Component {
  public:
    // Designer values, bound by the HUD's template (all but coinSpawnGO).
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> coinsText;
    engine::Ref<engine::RectTransform> coinRT;
    engine::Ref<engine::UiParticleEmitter> coinPI;
    engine::Ref<engine::GameObject> coinSpawnGO;  // made on the first frame
    engine::Ref<engine::Button> rerollButton;
    engine::Ref<engine::Label> rerollCoinsText;
    engine::Ref<engine::GameObject> subtractCoinsGO;
    engine::Ref<engine::Label> subtractCoinsText;
    float subtractCoinsResetTime = 1.0f;  // seconds
    engine::Ref<engine::Button> restartButton;
    // The restart's question: a panel over the whole HUD and the tower, with its two answers.
    engine::Ref<engine::GameObject> restartConfirmGO;
    engine::Ref<engine::Button> restartYesButton;
    engine::Ref<engine::Button> restartKeepButton;
    float comboResetTime = 1.0f;       // seconds
    float restartAskFadeTime = 0.15f;  // seconds the question takes to come and go
    engine::Ref<engine::Label> comboText1, comboText2, comboText3;
    engine::Ref<engine::GameObject> comboGO1, comboGO2, comboGO3;

    // The HUD's own values in its template ("gameplayScreen": {...}).
    static constexpr auto fields = std::tuple{
        engine::Field{"subtractCoinsResetTime", &GameplayScreen::subtractCoinsResetTime,
                      "seconds the coins paid stay shown"},
        engine::Field{"comboResetTime", &GameplayScreen::comboResetTime,
                      "seconds a combo text stays shown"},
        engine::Field{"restartAskFadeTime", &GameplayScreen::restartAskFadeTime,
                      "seconds the restart question takes to come and go"},
    };

    void OnRerollVisible(bool visible);
    void OnCoinsUpdated(bool withAnim);
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    void OnCombo(int _combo);
    // Flies one coin per coin from `coinStartTR` (a world point); pays nothing.
    void ShowCoinParticle(glm::vec3 coinStartTR, int coins);
    void OnLastParticleFinish();
    // The re-throw button is interactable exactly when the match sells one and the coins
    // cover its price.
    void RerollAvailableUpdate();
    void RerollButtonClick();
    // Restarts at once on a level not yet touched; otherwise asks first.
    void RestartButtonClick();
    void RestartConfirmed();
    void RestartDeclined();
    bool RestartAsked() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool Closing() const;
    void OnMoveMade(MoveResult result);
    // Fades the question in or out; while it goes it takes no answer but still covers the tower.
    void ShowRestartQuestion(bool shown);

    BusSubscriptions subscriptions_;
    int pulls_ = 0;  // blocks removed since this HUD opened (one HUD per level start)
};

// The HUD's vocabulary names a dice panel with no fields and no behaviour.
class DiceGUI : public engine::Component {};

}  // namespace game
