#include "game/gui/tutorial_screen.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace game {

namespace {

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

}  // namespace

void TutorialScreen::OnEnable() {
    subscriptions_.Add<Message::OnLevelReady>(this, &TutorialScreen::OnLevelReady);
}

void TutorialScreen::OnDisable() {
    subscriptions_.Clear();
}

void TutorialScreen::Start() {
    ResetTutorial();
}

void TutorialScreen::OnLevelReady(LevelSOPtr) {
    ResetTutorial();
}

void TutorialScreen::Fade(const engine::Ref<engine::CanvasGroup>& group, float to) {
    engine::FadeAlpha(group, to, animTime);
}

void TutorialScreen::ResetTutorial() {
    for (const auto* group : {&Tutorial1, &Tutorial2, &Tutorial3, &HandPanel})
        SetAlpha(*group, 0.0f);
    Fade(Tutorial1, 1.0f);
    // Never cancelled: a removal within the delay hides the hand, and it comes back anyway.
    engine::Ref<TutorialScreen> self(this);
    engine::Tweens::DelayedCall(kHandDelay, [self] {
        if (self) self->Fade(self->HandPanel, 1.0f);
    });
}

void TutorialScreen::HideStep1() {
    Fade(Tutorial1, 0.0f);
}

void TutorialScreen::HideHand() {
    Fade(HandPanel, 0.0f);
}

void TutorialScreen::ShowStep2() {
    Fade(Tutorial2, 1.0f);
}

void TutorialScreen::HideStep2() {
    Fade(Tutorial2, 0.0f);
}

void TutorialScreen::ShowStep3() {
    // The chest's hint is the one shown now (the others go), and the hand comes back to point
    // at the chest.
    Fade(Tutorial1, 0.0f);
    Fade(Tutorial2, 0.0f);
    Fade(Tutorial3, 1.0f);
    Fade(HandPanel, 1.0f);
}

void TutorialScreen::HideStep3() {
    SetAlpha(Tutorial1, 0.0f);
    SetAlpha(Tutorial2, 0.0f);
    Fade(Tutorial3, 0.0f);
    Fade(HandPanel, 0.0f);
}

}  // namespace game
