/*
 * Turns a point on the display into a hit element and, for a tap, into click events. Raycast
 * collects the laid-out nodes afresh, searches them from the last drawn to the first and looks for
 * a button at or above the target it hits. Tap runs Raycast on the dispatcher's own scene and
 * raises the events for the button it returns.
 */
#include "engine/ui/ui_event_dispatcher.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (const auto* image = c->As<UiImage>();
            image && image->raycastTarget)
            return true;
        if (const auto* label = c->As<Label>(); label && label->raycastTarget)
            return true;
        if (c->As<Button>()) return true;
    }
    return false;
}

// Climbs from the element itself through its transform parents. A disabled button is passed over,
// so an enabled one higher up can still be found.
Button* NearestButton(GameObject* object) {
    for (GameObject* o = object; o;) {
        if (Button* b = o->GetComponent<Button>(); b && b->enabled()) return b;
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace

UiEventDispatcher* UiEventDispatcher::Current(const Scene& scene) {
    return scene.FindObjectOfType<UiEventDispatcher>();
}

UiEventDispatcher* UiEventDispatcher::Find(const Scene& scene) {
    for (const auto& go : scene.objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        if (auto* d = go->GetComponent<UiEventDispatcher>()) return d;
    }
    return nullptr;
}

UiTapResult UiEventDispatcher::Raycast(const Scene& scene, glm::vec2 pixels, int displayWidth,
                                       int displayHeight) {
    std::vector<UiNode> nodes;
    CollectUiNodes(scene, displayWidth, displayHeight, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->group.blocksRaycasts || !IsRaycastTarget(*it->object)) continue;
        if (!it->frame.ContainsScreenPoint(pixels)) continue;
        UiTapResult result;
        result.hitUi = true;
        Button* button = NearestButton(it->object);
        // Only the nearest enabled button counts: if it is not interactable, the climb does not go
        // on to one above it. The result then has hitUi true and a null button, and nodes drawn
        // earlier are not tried.
        if (button && button->IsInteractable()) result.button = button;
        return result;
    }
    return {};
}

UiTapResult UiEventDispatcher::Tap(glm::vec2 pixels, int displayWidth, int displayHeight) {
    if (!isActiveAndEnabled() || !gameObject()->scene()) return {};
    UiTapResult result = Raycast(*gameObject()->scene(), pixels, displayWidth, displayHeight);
    if (result.button) {
        onAnyClick.Invoke();
        result.button->onClick.Invoke();
    }
    return result;
}

}  // namespace engine
