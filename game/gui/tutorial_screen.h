// TutorialScreen: the first level's overlay, on the root of the Tutorial screen: three hint
// panels and a hand, each a canvas group that fades in and out as the tutorial manager asks.
// It starts again at hint 1 (the hand 3 s later) on its first frame and on every new level.
#pragma once

#include <tuple>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/level_so.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class TutorialScreen : public engine::Component {
  public:
    static constexpr float kHandDelay = 3.0f;  // seconds from a reset to the hand's fade-in

    // Designer values, bound by the overlay's template.
    engine::Ref<engine::CanvasGroup> Tutorial1, Tutorial2, Tutorial3;
    engine::Ref<engine::CanvasGroup> HandPanel;
    static constexpr std::tuple<> fields{};  // nothing for a designer to set
    float animTime = 0.35f;  // seconds of every fade

    void OnLevelReady(LevelSOPtr obj);
    void ResetTutorial();
    void HideStep1();
    void HideHand();
    void ShowStep2();
    void ShowStep3();
    void HideStep2();
    void HideStep3();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void Fade(const engine::Ref<engine::CanvasGroup>& group, float to);

    BusSubscriptions subscriptions_;
};

}  // namespace game
