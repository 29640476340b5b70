#include "game/gui/gui_screen.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/core/bus.h"

namespace game {

void GUIScreen::Awake() {
    // The screen's visibility is its own canvas group's alpha: the root always has one.
    if (!GetComponent<engine::CanvasGroup>()) gameObject()->AddComponent<engine::CanvasGroup>();
}

void GUIScreen::SetupPopup() {
    canvas = gameObject()->GetComponentInChildren<engine::Canvas>(true);
    if (canvas) canvas->sortingOrder = SortOrder;
    viewCG = GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = viewCG.get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

engine::Tween GUIScreen::Fade(float to, float duration) {
    return engine::FadeAlpha(viewCG, to, duration);
}

void GUIScreen::OpenPopup() {
    OnPreShow();
    if (ScreenIsInteractable)
        if (engine::CanvasGroup* group = viewCG.get()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    engine::Ref<GUIScreen> self(this);
    showTween_ = Fade(1.0f, ShowAnimTime).OnComplete([self] {
        if (self) self->OnPostShow();
    });
}

void GUIScreen::OnPreShow() {
    PreOpenEvent.Invoke();
    if (LockInputWhileOpen) Bus<Message::LockInput>::Broadcast(true);
}

void GUIScreen::OnPostShow() {
    PostOpenEvent.Invoke();
}

void GUIScreen::ClosePopup() {
    if (closing_) return;
    closing_ = true;
    // A screen closed while it still fades in never reports itself open.
    showTween_.Kill();
    OnPreClose();
    // Its buttons stop at once, but what it covers stays covered until it is gone: a second
    // tap on a fading button must not reach the tower beneath.
    if (engine::CanvasGroup* group = viewCG.get()) group->interactable = false;
    engine::Ref<GUIScreen> self(this);
    Fade(0.0f, CloseAnimTime).OnComplete([self] {
        if (self) self->OnPostClose();
    });
}

void GUIScreen::ClosePopup(float delay) {
    if (delay <= 0.0f) {
        ClosePopup();
        return;
    }
    engine::Ref<GUIScreen> self(this);
    engine::Tweens::DelayedCall(
        delay,
        [self] {
            if (self) self->ClosePopup();
        },
        self);
}

void GUIScreen::OnPreClose() {
    PreCloseEvent.Invoke();
}

void GUIScreen::OnPostClose() {
    PostCloseEvent.Invoke();
    if (LockInputWhileOpen) Bus<Message::LockInput>::Broadcast(false);
    engine::Destroy(gameObject());
}

void GUIScreen::ForceVisibility(bool guiVisible) {
    if (engine::CanvasGroup* group = viewCG.get()) group->alpha = guiVisible ? 1.0f : 0.0f;
}

void GUIScreen::LockInteractable() {
    if (engine::CanvasGroup* group = viewCG.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace game
