// WinScreen: the screen of a won level, on the root of the GameoverWin screen. It shows the
// level just won and the coins, pays the chest's coins when the chest announces them (a coin
// flight from the chest to the coin icon) and starts the next level. Made by the screen
// manager inside the win's state change, before the level number advances.
#pragma once

#include <tuple>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Transform;
class UiParticleEmitter;
}  // namespace engine

namespace game {

class WinScreen : public engine::Component {
  public:
    // The smallest payout, and what each floor of the chest's height costs.
    static constexpr int kMinimumPayout = 10;
    static constexpr int kCoinsPerFloor = 5;

    // Designer values, bound by the screen's template.
    engine::Ref<engine::Button> NextLevelButton;
    engine::Ref<engine::Label> coinsText;
    engine::Ref<engine::RectTransform> coinRT;
    engine::Ref<engine::UiParticleEmitter> coinPI;
    engine::Ref<engine::Label> levelText;
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    // TreasureCoins less 5 a floor, and never below 10.
    static int Payout(int treasureCoins, int winFloor);

    void OnTreasureCoins(engine::Ref<engine::Transform> _coinSpawnTR, int winFloor);
    // Pays `coins` into the record (and the save file) and flies them from `coinStartTR`.
    void ShowCoinParticle(engine::Ref<engine::Transform> coinStartTR, int coins);
    void OnCoinsUpdated(bool withAnim);
    void OnLastParticleFinish();
    void NextLevelButtonClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
};

}  // namespace game
