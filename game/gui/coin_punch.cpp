/*
 * Restarts the coin icon's scale punch from rest: running tweens are rewound and killed, then a
 * new punch starts unless reduced motion is on.
 */
#include "game/gui/coin_punch.h"

#include <glm/vec3.hpp>

#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

void PunchCoinIcon(const engine::Ref<engine::RectTransform>& icon) {
    engine::RectTransform* rt = icon.get();
    if (!rt) return;
    engine::Transform* t = rt->transform();
    engine::Tweens::RewindTweensOf(t);
    // Rewound tweens wait paused; nothing will play them again.
    engine::Tweens::KillTweensOf(t);
    // Checked after the rewind, so a punch already running is still undone.
    if (engine::ReducedMotion::On()) return;
    engine::ReducedMotion::Mark(
        engine::Tweens::PunchScale(t, glm::vec3(0.5f, 0.5f, 0.5f), 0.25f, 10, 1.0f));
}

}  // namespace game
