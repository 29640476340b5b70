/*
 * Puts a warning line on a canvas of its own and takes it away after kShownSeconds. Show creates
 * the object and adds the component, Awake builds the label and keeps it in label_, and Update
 * adds up the time and switches the label's object off. The notice's own object stays in the scene
 * afterwards, with shown() answering false.
 */
#include "app/scene/unsaved_notice.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/editor_configuration.h"

namespace app {

UnsavedNotice* UnsavedNotice::Show() {
    return engine::CreateGameObject("UnsavedNotice")->AddComponent<UnsavedNotice>();
}

bool UnsavedNotice::shown() const {
    const engine::Label* label = label_.get();
    return label && label->gameObject()->activeInHierarchy();
}

void UnsavedNotice::Awake() {
    // A canvas over every screen, the line along the display's top, in the look of the
    // designer's refusal line.
    gameObject()->AddComponent<engine::Canvas>()->sortingOrder = 29000;
    gameObject()->AddComponent<engine::RectTransform>();
    engine::GameObject* line = engine::CreateGameObject("Line", transform());
    auto* rect = line->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {-40.0f, 200.0f};
    rect->anchoredPosition = {0.0f, -120.0f};
    const game::EditorConfiguration& look = game::EditorConfiguration::instance();
    auto* label = line->AddComponent<engine::Label>();
    label->text = kText;
    label->color = look.reloadNoticeColor;
    label->fontSize = look.reloadNoticeSize;
    label->horizontal = engine::TextAlignH::Center;
    label->vertical = engine::TextAlignV::Top;
    label->wordWrap = true;
    label->raycastTarget = false;
    label_ = label;
}

void UnsavedNotice::Update() {
    engine::Runtime* runtime = engine::Runtime::Current();
    engine::Label* label = label_.get();
    // Once the line is switched off this returns early, so shownFor_ stops growing.
    if (!runtime || !label || !label->gameObject()->activeSelf()) return;
    shownFor_ += runtime->time().unscaledDeltaTime;
    if (shownFor_ >= kShownSeconds) label->gameObject()->SetActive(false);
}

}  // namespace app
