// GUIScreen: the component on the root of every screen template. The screen manager sets it
// up (drawing order, invisible, no touches), fades it in and out, and destroys it once the
// fade-out is over; four designer events mark the steps, and a screen may lock game input
// from the start of opening to the end of closing. The root also carries a CanvasGroup (added
// when the template has none). Owned by its screen object; the manager lists it while open.
#pragma once

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"
#include "game/core/gui_screen_type.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

class GUIScreen : public engine::Component {
  public:
    // Designer values, set by the screen's template.
    game::GUIScreenType GUIScreenType = GUIScreenType::Example;
    int SortOrder = 100;
    float ShowAnimTime = 0.3f;   // seconds
    float CloseAnimTime = 0.3f;  // seconds
    bool LockInputWhileOpen = false;
    bool ScreenIsInteractable = true;
    engine::UiEvent PreOpenEvent;
    engine::UiEvent PostOpenEvent;
    engine::UiEvent PreCloseEvent;
    engine::UiEvent PostCloseEvent;

    // A screen's values in its template ("screen": {...}); the four events name actions of the
    // template, read beside these.
    using S = GUIScreen;
    static constexpr engine::Float kSeconds{0.0f};
    static constexpr auto fields = std::tuple{
        engine::Field{"GUIScreenType", &S::GUIScreenType, engine::Enum{&GUIScreenTypeNames},
                      engine::Presence::Required,
                      "which screen this is (GUI.json lists one per type)"},
        engine::Field{"SortOrder", &S::SortOrder, "draw order among screens: higher draws on top"},
        engine::Field{"ShowAnimTime", &S::ShowAnimTime, kSeconds, "seconds the opening fade takes"},
        engine::Field{"CloseAnimTime", &S::CloseAnimTime, kSeconds,
                      "seconds the closing fade takes"},
        engine::Field{"LockInputWhileOpen", &S::LockInputWhileOpen,
                      "true: the game below takes no touches while the screen is open"},
        engine::Field{"ScreenIsInteractable", &S::ScreenIsInteractable,
                      "false: the screen's own buttons start locked"},
    };

    // Finds the canvas and the canvas group: the screen is drawn at SortOrder, invisible and
    // takes no touches.
    void SetupPopup();
    // Fades in; touches are taken from the start when ScreenIsInteractable.
    void OpenPopup();
    // Fades out at once and then destroys the screen; a screen already closing ignores it. Its
    // buttons take no tap from the start of the fade, and it keeps shielding what it covers
    // until it is destroyed.
    void ClosePopup();
    // As ClosePopup after `delay` seconds of unscaled time; 0 or less closes at once.
    void ClosePopup(float delay);
    // Alpha 1 or 0 at once; nothing before set-up. Touches are left as they are.
    void ForceVisibility(bool guiVisible);
    // No touches from now on.
    void LockInteractable();

    bool IsClosing() const { return closing_; }
    engine::Canvas* canvasOf() const { return canvas.get(); }
    engine::CanvasGroup* viewGroup() const { return viewCG.get(); }

  protected:
    void Awake() override;

  private:
    void OnPreShow();
    void OnPostShow();
    void OnPreClose();
    void OnPostClose();
    engine::Tween Fade(float to, float duration);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> viewCG;
    engine::Tween showTween_;
    bool closing_ = false;
};

}  // namespace game
