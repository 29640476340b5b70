/*
 * Folds the canvas groups on an object and its ancestors into one state, walking up the parents;
 * products and logical ands make the order of the groups irrelevant.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

GroupState GroupState::Apply(const CanvasGroup* group) const {
    if (!group || !group->enabled() || group->IsDestroying()) return *this;
    GroupState s = *this;
    // Clamped per group, so an alpha of 2 cannot cancel another group's 0.5.
    s.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    s.interactable = s.interactable && group->interactable;
    s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
    return s;
}

GroupState GroupState::Of(const GameObject* object) {
    GroupState s;
    for (const GameObject* o = object; o;) {
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) s = s.Apply(g);
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return s;
}

}  // namespace engine
