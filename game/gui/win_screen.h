// WinScreen: the screen of a won level, on the root of the GameoverWin screen. It shows the
// level just won, what the level paid (and the chest's part, when it was collected) and the
// coins; the chest's coins, paid at its collect, fly from the chest to the coin icon when the
// chest announces them. After an open chest the card waits for that flight: the chest's lid
// opens and its coins fly to the counter first, and the card follows when they land (a tap
// anywhere shows it at once; the coins were paid at the tap on the chest either way). Its
// button starts the next level. Made by the screen manager inside the win's state change,
// before the level number advances.
#pragma once

#include <tuple>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class Transform;
class UiParticleEmitter;
}  // namespace engine

namespace game {

class WinScreen : public engine::Component {
  public:
    // Designer values, bound by the screen's template.
    engine::Ref<engine::Button> NextLevelButton;
    engine::Ref<engine::Label> coinsText;
    engine::Ref<engine::RectTransform> coinRT;
    engine::Ref<engine::UiParticleEmitter> coinPI;
    engine::Ref<engine::Label> levelText;
    // The level's net gain (the record's change since the level started, re-throws bought
    // included), its designer text carrying a "{gain}" mark for the signed number.
    engine::Ref<engine::Label> paidText;
    // The chest's part, only when it had opened; and, when the count won with the chest shut,
    // what the open chest pays. Their texts carry a "{coins}" mark.
    engine::Ref<engine::Label> chestText;
    engine::Ref<engine::Label> missedChestText;
    // The chest's show: the card and the dim behind it wait, and a button over everything
    // ends the wait at a tap.
    engine::Ref<engine::CanvasGroup> cardGroup;
    engine::Ref<engine::CanvasGroup> dimGroup;
    engine::Ref<engine::Button> skipShowButton;
    float cardShowTime = 0.3f;  // seconds the card takes to come
    float longestShow = 4.0f;   // seconds after which the card comes whatever happened
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    void OnTreasureCoins(engine::Ref<engine::Transform> _coinSpawnTR, int winFloor);
    // Flies the chest's `coins` from `coinStartTR`; the chest paid them when it was collected.
    void ShowCoinParticle(engine::Ref<engine::Transform> coinStartTR, int coins);
    void OnCoinsUpdated(bool withAnim);
    void OnLastParticleFinish();
    void NextLevelButtonClick();
    // Ends the chest's show: the coins are counted in and the card comes. Once.
    void RevealCard();
    bool cardShown() const { return cardShown_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
    int coinsInFlight_ = 0;  // paid, and not yet arrived at the counter
    bool cardShown_ = true;
};

}  // namespace game
