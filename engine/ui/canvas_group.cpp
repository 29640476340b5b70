/*
 * Folds the canvas groups met on the way from an object to the top of its tree into one state, and
 * builds a tween that drives a group's alpha.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace engine {

GroupState GroupState::Apply(const CanvasGroup* group) const {
    if (!group || !group->enabled() || group->IsDestroying()) return *this;
    GroupState s = *this;
    // Clamped before multiplying, so a group set to 1.5 counts as 1 and cannot brighten what
    // another group has faded to 0.5.
    s.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    s.interactable = s.interactable && group->interactable;
    s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
    return s;
}

Tween FadeAlpha(Ref<CanvasGroup> group, float to, float duration) {
    return Tweens::Float(
        group, [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        to, duration);
}

GroupState GroupState::Of(const GameObject* object) {
    GroupState s;
    for (const GameObject* o = object; o;) {
        for (const auto& c : o->components())
            if (auto* g = c->As<CanvasGroup>()) s = s.Apply(g);
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return s;
}

}  // namespace engine
