/*
 * Paints the sides of a die from block data and fades the die out once it is used. SetSides and
 * SetAsUsed share the tween handles: the first ends what the second left running before it paints.
 * The scale is not put back here, so the code that shows the die again must set it.
 */
#include "game/dice/dice.h"

#include "engine/platform/system/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/core/assets_configuration.h"

namespace game {

// A bad index, null data or an empty side leaves the old picture in place.
void Dice::SetUpSide(int diceSideIndex, const BlockDataPtr& _blockData) {
    if (diceSideIndex < 0 || diceSideIndex >= static_cast<int>(diceSides.size()) || !_blockData)
        return;
    engine::SpriteRenderer* side = diceSides[diceSideIndex].get();
    if (!side) return;
    const AssetsConfiguration& assets = AssetsConfiguration::instance();
    const size_t shape = static_cast<size_t>(_blockData->BlockShape);
    const size_t color = static_cast<size_t>(_blockData->BlockColor);
    // The tables hold an entry for NoShape and NoColor too (checked at start-up).
    if (shape < assets.AllBlockShapeData.size()) side->SetSprite(assets.AllBlockShapeData[shape]);
    if (color < assets.AllBlockColorData.size()) side->color = assets.AllBlockColorData[color];
}

void Dice::SetSides(const BlockDataList& list) {
    // The fades are completed before the painting; one left running would go on pulling the new
    // tint to transparent.
    for (engine::Tween& fade : colorChangeTween) fade.Kill(true);
    scaleSeq.Kill(true);
    used_ = false;
    for (size_t k = 0; k < diceSides.size() && k < list.size(); ++k)
        SetUpSide(static_cast<int>(k), list[k]);
}

void Dice::SetAsUsed() {
    used_ = true;
    engine::Ref<Dice> self(this);
    for (size_t k = 0; k < diceSides.size() && k < colorChangeTween.size(); ++k) {
        engine::Ref<engine::SpriteRenderer> side = diceSides[k];
        if (!side) continue;
        colorChangeTween[k] = engine::Tweens::Color(
            side, [side] { return side ? side->color : glm::vec4(0.0f); },
            [side](const glm::vec4& c) {
                if (side) side->color = c;
            },
            glm::vec4(0.0f), kFadeTime);
    }
    // Grow and shrink take 0.2 s each, so the 0.35 s fade ends when the shrink is three quarters
    // done.
    scaleSeq = engine::Tweens::Sequence(self);
    scaleSeq.Append(engine::Tweens::Scale(transform(), kGrowScale, kScaleStepTime))
        .Append(engine::Tweens::Scale(transform(), 0.0f, kScaleStepTime));
}

}  // namespace game
