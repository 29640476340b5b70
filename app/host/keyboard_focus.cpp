/*
 * Turns key presses into a focus frame and into pointer taps. Update takes the queued keys and
 * hands them to HandleKey, which moves the focus, presses what has it or looks for a button for
 * Escape, then calls Place to draw the frame. No target list is kept: Move, Press and Place each
 * ask Targets() afresh and find the focused object in it by identity, since blocks and screens
 * come and go between keys. Awake has to build the overlay before Place can show anything.
 */
#include "app/host/keyboard_focus.h"

#include <algorithm>
#include <utility>

#include "app/autoplay/tap_points.h"
#include "app/recipes/keyboard_focus_look.h"
#include "engine/platform/events/key_events.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_image.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/level_manager.h"

namespace app {

namespace {

// Null both when no scene is active and when the scene has no such component, so callers test one
// result for either case.
template <class T>
T* FindInScene() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindObjectOfType<T>() : nullptr;
}

bool NameHolds(const engine::GameObject* o, const char* part) {
    return o->name().find(part) != std::string::npos;
}

// A point of the tower a tap would reach, unless the UI (a panel's backdrop) takes it first.
bool ReachesTheScene(glm::vec2 point) {
    engine::Scene* scene = engine::Scene::Active();
    return scene && !engine::UiEventDispatcher::Raycast(*scene, point, engine::Screen::width(),
                                                         engine::Screen::height())
                         .hitUi;
}

}  // namespace

// The order built here is the order Move steps through, and the fallbacks take the first match in
// it, so reordering the list changes which target gets the focus.
std::vector<KeyboardFocus::Target> KeyboardFocus::Targets() {
    std::vector<Target> targets;
    auto* levels = FindInScene<game::LevelManager>();
    auto* flow = FindInScene<game::GameplayManager>();
    game::Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    game::GameplayDice* dice = flow ? flow->gameplayDice.get() : nullptr;
    // Only blocks and the chest need a tower, dice and a current level. The buttons below are
    // added regardless, so menus can be worked from the keyboard with no level in play.
    if (tower && dice && dice->currentLevelSO) {
        // Counts down from the highest index: three floors are visited as 2, 1, 0.
        for (int f = tower->floorCount() - 1; f >= 0; --f)
            for (game::Block* block : tower->floor(f)->Blocks()) {
                if (!dice->DiceAllow(block)) continue;
                if (auto at = TapPointOf(block->gameObject()); at && ReachesTheScene(*at))
                    targets.push_back({block->gameObject(), *at, {}});
            }
        // Like the blocks, the chest is pushed with a zero size, which Place reads as "use the
        // fixed block frame".
        if (game::Treasure* chest = tower->treasure.get(); chest && chest->isTreasureClickable)
            if (auto at = TapPointOf(chest->gameObject()); at && ReachesTheScene(*at))
                targets.push_back({chest->gameObject(), *at, {}});
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (const ReachableButton& reach : ReachableButtons()) {
        Target t{reach.button->gameObject(), reach.point, {}};
        if (auto* rect = t.object->GetComponent<engine::RectTransform>()) {
            glm::vec2 corners[4];
            rect->GetScreenCorners(w, h, corners);
            // Corners 0 and 2 are opposite, so their difference spans the button; abs keeps it
            // positive whichever way the corners run. A button without a RectTransform keeps the
            // zero size and gets the block frame.
            t.size = glm::abs(corners[2] - corners[0]);
        }
        targets.push_back(t);
    }
    return targets;
}

void KeyboardFocus::Awake() {
    const KeyboardFocusLook& v = KeyboardFocusValues();
    padding_ = v.padding;
    blockFrame_ = v.blockFrame;
    engine::GameObject* overlay = engine::CreateGameObject("KeyboardFocusOverlay");
    overlay->AddComponent<engine::RectTransform>()->Stretch();
    overlay->AddComponent<engine::Canvas>()->sortingOrder = v.sortingOrder;
    engine::GameObject* frame = engine::CreateGameObject("KeyboardFocusFrame", overlay->transform());
    auto* rect = frame->AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the frame's whole size, as Place relies on
    // when it sets it.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    // The rim a little larger behind the frame; neither takes a tap.
    const std::pair<glm::vec4, float> layers[] = {{v.edgeColor, 8.0f}, {v.color, 0.0f}};
    // The edge layer is created first so that it lies behind the coloured one. Being stretched,
    // both follow the frame's size, the edge staying 8 canvas units larger.
    for (const auto& [color, grow] : layers) {
        engine::GameObject* layer = engine::CreateGameObject("Line", frame->transform());
        auto* line = layer->AddComponent<engine::RectTransform>();
        line->Stretch();
        line->sizeDelta = glm::vec2(grow);
        auto* image = layer->AddComponent<engine::UiImage>();
        image->SetSprite("focus_frame");
        image->type = engine::ImageType::Sliced;
        image->color = color;
        image->raycastTarget = false;
    }
    // Hidden until Place finds a target to frame.
    overlay->SetActive(false);
    overlay_ = overlay;
    frame_ = rect;
}

void KeyboardFocus::Update() {
    for (const engine::KeyEvent& event : engine::KeyEvents::TakeAll()) HandleKey(event.key);
    // Runs every frame, not just after a key, because the focused target may move, vanish or be
    // covered without any key press.
    if (shown_) Place();
}

// F11 and the keys passed to otherKeys leave shown_ alone, so they don't bring up the frame. F11
// counts as used even when no toggleFullscreen is set.
bool KeyboardFocus::HandleKey(const std::string& key) {
    if (key == "F11") {
        if (toggleFullscreen) toggleFullscreen();
        return true;
    }
    const bool focusKey = key == "Left" || key == "Right" || key == "Up" || key == "Down" ||
                          key == "Tab" || key == "Return" || key == "Keypad Enter" ||
                          key == "Space" || key == "Escape";
    // With no otherKeys set, the empty function tests false and the key is reported as unused.
    if (!focusKey) return otherKeys && otherKeys(key);
    shown_ = true;
    if (key == "Left" || key == "Up") {
        Move(-1);
    } else if (key == "Right" || key == "Down" || key == "Tab") {
        Move(+1);
    } else if (key == "Escape") {
        // A panel's close button first; with none open, the settings panel is the pause.
        std::vector<Target> targets = Targets();
        // A panel's way back is the button that closes it, keeps things as they were or
        // cancels (the restart question's "keep playing").
        auto close = std::find_if(targets.begin(), targets.end(), [](const Target& t) {
            return NameHolds(t.object, "Close") || NameHolds(t.object, "Keep") ||
                   NameHolds(t.object, "Cancel");
        });
        // Only when no way back is listed does Escape fall to the settings button. If that is
        // missing too, no tap is sent, yet the key still counts as used.
        if (close == targets.end())
            close = std::find_if(targets.begin(), targets.end(), [](const Target& t) {
                return NameHolds(t.object, "SettingsButton");
            });
        if (close != targets.end()) {
            // Down and Up are queued together at the same point with the same pointer id, which
            // makes a tap with no drag.
            engine::PointerEvents::Push({engine::PointerPhase::Down, close->point, 0,
                                         engine::PointerSource::Mouse});
            engine::PointerEvents::Push(
                {engine::PointerPhase::Up, close->point, 0, engine::PointerSource::Mouse});
        }
    } else {
        // Only Return, Keypad Enter and Space get this far.
        Press();
    }
    // Places the frame at once, so a direct call to HandleKey shows its result without waiting for
    // Update.
    Place();
    return true;
}

void KeyboardFocus::Move(int step) {
    std::vector<Target> targets = Targets();
    if (targets.empty()) {
        // focusOnButton_ keeps its value here, so Place can still look for a target of the kind
        // last focused.
        focused_ = nullptr;
        return;
    }
    // Signed on purpose, as step may be -1. The remainder of a negative number is negative in C++,
    // so n is added and the remainder taken again: with 5 targets, a step back from index 0 gives
    // -1, then 4, the last one.
    const int n = static_cast<int>(targets.size());
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focused_.get(); });
    // Nothing focused yet (or it is gone): the first step lands on the first target.
    int index = at == targets.end() ? (step > 0 ? 0 : n - 1)
                                    : ((static_cast<int>(at - targets.begin()) + step) % n + n) % n;
    Focus(targets[index].object);
}

// The kind is stored apart from the reference because it must outlive the object: once a block is
// gone, Place still needs to know that it wasn't a button.
void KeyboardFocus::Focus(engine::GameObject* object) {
    focused_ = object;
    focusOnButton_ = object && object->GetComponent<engine::Button>() != nullptr;
}

void KeyboardFocus::Press() {
    std::vector<Target> targets = Targets();
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focused_.get(); });
    // Reached on the first key, or when the focused object is no longer a target.
    if (at == targets.end()) {
        // Nothing has the focus: this Enter gives it (as Place would), the next one presses.
        auto first = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            return (t.object->GetComponent<engine::Button>() != nullptr) == focusOnButton_;
        });
        // Unlike Place, an explicit press accepts a target of the other kind, so Enter can move
        // from a vanished block to a button. An empty list leaves the focus as it was.
        if (first == targets.end()) first = targets.begin();
        if (first != targets.end()) Focus(first->object);
        return;
    }
    // The focus stays on the pressed object. If the tap removes it, a later Place picks the
    // successor.
    engine::PointerEvents::Push(
        {engine::PointerPhase::Down, at->point, 0, engine::PointerSource::Mouse});
    engine::PointerEvents::Push({engine::PointerPhase::Up, at->point, 0, engine::PointerSource::Mouse});
}

void KeyboardFocus::Place() {
    engine::GameObject* overlay = overlay_.get();
    engine::RectTransform* frame = frame_.get();
    if (!overlay || !frame) return;
    std::vector<Target> targets = Targets();
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return t.object == focused_.get(); });
    // What had the focus has gone (a block taken, a screen closed): the first target of its
    // kind takes it. A block's focus never jumps to a button (a throw hides the blocks for a
    // moment); with none of its kind the frame waits, and the next key chooses.
    if (at == targets.end() && focused_.get() != nullptr) focused_ = nullptr;
    // Also runs when nothing has had the focus yet; focusOnButton_ starts false, so a block or the
    // chest is tried first.
    if (at == targets.end())
        at = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            return (t.object->GetComponent<engine::Button>() != nullptr) == focusOnButton_;
        });
    if (at != targets.end()) Focus(at->object);
    // With no target of the right kind the overlay is hidden, and a later frame shows it again
    // once one turns up.
    overlay->SetActive(at != targets.end());
    if (at == targets.end()) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // The lower bound keeps the division below finite when the canvas reports a zero scale.
    const float scale = std::max(1e-3f, overlay->GetComponent<engine::Canvas>()->ScaleFactor(w, h));
    // Target sizes are display pixels while sizeDelta is in canvas units, hence the division. A
    // button 300 pixels wide at scale 2 with a padding of 12 gets a frame of 150 + 24 = 174 units.
    frame->sizeDelta = at->size == glm::vec2(0.0f) ? blockFrame_ : at->size / scale + 2.0f * padding_;
    frame->PlacePivotAt(at->point, w, h);
}

}  // namespace app
