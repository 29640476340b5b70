/*
 * Checks measures against each other: with a dieSize of 1, inner must be at least 2 each way, and
 * guideInner between 1 and inner.
 */
#include "game/dice/dice_box_def.h"

namespace game {

void DiceBoxDef::CheckRecord(const DiceBoxDef& d, const engine::FieldPlace& at) {
    if (d.inner.x < 2.0f * d.dieSize || d.inner.y < 2.0f * d.dieSize)
        at.Fail("inner", "must be at least two dice across each way");
    if (d.guideInner.x > d.inner.x || d.guideInner.y > d.inner.y || d.guideInner.x < d.dieSize ||
        d.guideInner.y < d.dieSize)
        at.Fail("guideInner", "must lie inside the box and hold a die");
}

}  // namespace game
