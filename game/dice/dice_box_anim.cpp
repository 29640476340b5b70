/*
 * Lays out a row of tray slots for a dice count and moves dice into them by tween. PrepareSlots
 * has to run before AnimateDicesToTopScreen, which reads the slot positions and diceScale once,
 * when a flight starts. The flight handles and the dice list stay in members so that StopAllTweens
 * can finish the flights later.
 */
#include "game/dice/dice_box_anim.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/dice/dice.h"
#include "game/dice/dice_anim_data.h"

namespace game {

void DiceBoxAnim::PrepareSlots(int diceCount) {
    if (diceCount == lastDiceCount) return;
    // Remembered before the checks below, so the end points and size tables must be set before the
    // first call; later changes to them show only when the count changes.
    lastDiceCount = diceCount;
    if (diceCount < 1 || !leftDicePos || !rightDicePos) return;
    const size_t k = static_cast<size_t>(diceCount - 1);
    if (frameSR && k < frameSizes.size()) frameSR->size = frameSizes[k];
    if (k < diceScales.size()) diceScale = diceScales[k];

    glm::vec3 L = leftDicePos->position(), R = rightDicePos->position();
    const glm::vec3 M = 0.5f * (L + R);
    auto place = [&](int slot, glm::vec3 at) {
        if (slot < static_cast<int>(diceTopSlots.size()) && diceTopSlots[slot])
            diceTopSlots[slot]->SetPosition(at);
    };
    const glm::vec3 x(1, 0, 0);
    if (diceCount == 1) {
        place(0, M);
        return;
    }
    if (diceCount == 2) {
        place(0, M - 0.7f * x);
        place(1, M + 0.7f * x);
        return;
    }
    if (diceCount == 4) {
        L.x += 0.25f;
        R.x -= 0.25f;
    }
    // The ends of a row of three sit half a unit in; the slots between count from the ends.
    place(0, diceCount == 3 ? L + 0.5f * x : L);
    place(diceCount - 1, diceCount == 3 ? R - 0.5f * x : R);
    // The step ignores the inset of a row of three. With ends at x = -2 and 2, three dice stand at
    // -1.5, 0 and 1.5; four, after the 0.25 trim, at -1.75, -0.58, 0.58 and 1.75. Steps are added
    // to the left end, which therefore needs the smaller x.
    const float step = std::abs(L.x - R.x) / static_cast<float>(diceCount - 1);
    for (int slot = 1; slot <= diceCount - 2; ++slot)
        place(slot, {L.x + static_cast<float>(slot) * step, L.y, L.z});
}

void DiceBoxAnim::AnimateDicesToTopScreen(const std::vector<engine::Ref<Dice>>& _dices,
                                          int numberOfDices, const DiceAnimData& animData,
                                          float diceAnimTime) {
    dices = _dices;
    // Only the handles are dropped here; running flights must have been ended with StopAllTweens
    // first.
    animToTopDices.clear();
    for (int i = 0; i < numberOfDices; ++i) {
        if (i >= static_cast<int>(dices.size()) || i >= static_cast<int>(diceTopSlots.size()))
            break;
        Dice* die = dices[i].get();
        engine::Transform* slot = diceTopSlots[i].get();
        if (!die || !slot) continue;
        // A die without a recorded side is turned as side 1; a side outside the table gets zero
        // rotation.
        const int side = i < static_cast<int>(animData.topSides.size()) ? animData.topSides[i] : 1;
        const glm::vec3 turn = side >= 1 && side <= static_cast<int>(diceRotationPerSide.size())
                                   ? diceRotationPerSide[side - 1]
                                   : glm::vec3(0.0f);
        engine::Transform* t = die->transform();
        t->SetParent(slot, true);
        engine::Sequence flight = engine::Tweens::Sequence(engine::Ref<DiceBoxAnim>(this));
        flight.Append(engine::Tweens::Move(t, slot->position(), diceAnimTime))
            .Insert(0.0f, engine::Tweens::Rotate(t, turn, diceAnimTime));
        // A die used while still in the box keeps shrinking away; the flight must not grow it.
        if (!die->IsUsed()) flight.Insert(0.0f, engine::Tweens::Scale(t, diceScale, diceAnimTime));
        animToTopDices.push_back(flight);
    }
}

void DiceBoxAnim::StopAllTweens() {
    if (animToTopDices.empty()) return;
    // Completing a flight can leave its die at diceScale, so the scale goes back to 1 only
    // afterwards.
    for (engine::Sequence& flight : animToTopDices) flight.Kill(true);
    for (size_t i = 0; i < animToTopDices.size() && i < dices.size(); ++i)
        if (dices[i]) dices[i]->transform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
