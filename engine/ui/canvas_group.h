// CanvasGroup: alpha and touch switches for a UI subtree. Groups multiply down the tree, the
// canvas's own ancestors included: the alpha drawn is the product of every enabled group
// above, and one group that is not interactable (or does not block touches) switches that off
// for everything below it. Owned by its GameObject like any component.
#pragma once

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;          // 0..1
    bool interactable = true;    // buttons below take taps
    bool blocksRaycasts = true;  // elements below are hit by taps at all

    // A canvas group's keys in a UI template ("canvasGroup": {...}).
    static constexpr auto fields = std::tuple{
        Field{"alpha", &CanvasGroup::alpha, "opacity of the node and everything inside it"},
        Field{"interactable", &CanvasGroup::interactable, "false: buttons inside ignore taps"},
        Field{"blocksRaycasts", &CanvasGroup::blocksRaycasts,
              "false: touches pass through the node and its children"},
    };
};

// The combined effect of the groups on an object and all its ancestors.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This state with one more group applied (a disabled or null group changes nothing).
    GroupState Apply(const CanvasGroup* group) const;
    // From the object up to the top of the scene, the object itself included.
    static GroupState Of(const GameObject* object);
};

// Tweens the group's alpha to `to` over `duration` seconds; nothing once the group is gone.
Tween FadeAlpha(Ref<CanvasGroup> group, float to, float duration);

}  // namespace engine
