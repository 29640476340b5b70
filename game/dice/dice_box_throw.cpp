/*
 * Turns the bus messages about dice into a timed show. SetDices either holds a throw until
 * OnTowerFall or passes it to ShowDices, which paints the dice and calls Throw; delayed calls then
 * lead through AnimateDicesToTopScreen to HideDiceBox. ThrowAnimInProgress is raised at the start
 * and cleared by OpenTaps, on its own timer or at the latest when the box hides; a fall that drops
 * a held throw clears it too. The pending steps keep handles that StopAllTweens ends, so a new
 * throw does not meet steps of the one before.
 */
#include "game/dice/dice_box_throw.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/platform/system/haptics.h"
#include "engine/platform/system/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/dice/dice.h"
#include "game/dice/dice_box_anim.h"
#include "game/level/tower.h"
#include "game/sound/sounds.h"

namespace game {

void DiceBoxThrow::OnEnable() {
    subscriptions.Add<Message::OnSetDices>(this, &DiceBoxThrow::SetDices);
    subscriptions.Add<Message::OnHideDices>(this, &DiceBoxThrow::OnHideDices);
    subscriptions.Add<Message::OnDiceUsed>(this, &DiceBoxThrow::OnDiceUsed);
    subscriptions.Add<Message::OnTowerReady>(this, &DiceBoxThrow::OnTowerReady);
    subscriptions.Add<Message::OnTowerFall>(this, &DiceBoxThrow::OnTowerFall);
}

void DiceBoxThrow::OnDisable() {
    subscriptions.Clear();
}

void DiceBoxThrow::OnTowerReady(engine::Ref<Tower> _tower) {
    currentTower = std::move(_tower);
    // A throw held for the previous tower must not be shown on the new one.
    held.reset();
    levelStart = true;
}

void DiceBoxThrow::SetDices(int diceCount, BlockDataList allDicesSides,
                            BlockDataList upDicesSides) {
    held.reset();
    if (currentTower && currentTower->HasUnsupportedFloor()) {
        // The move is about to bring the tower down: the dice wait for the fall check, and no
        // tap is judged against them meanwhile.
        GameManager::instance().ThrowAnimInProgress = true;
        // This also ends the pending calls of the running throw, which would otherwise open the
        // taps while the new one is held.
        StopAllTweens();
        OnHideDices();
        held = HeldThrow{diceCount, std::move(allDicesSides), std::move(upDicesSides)};
        return;
    }
    ShowDices(diceCount, std::move(allDicesSides), std::move(upDicesSides));
}

void DiceBoxThrow::OnTowerFall(bool fall) {
    if (!held) return;
    HeldThrow t = std::move(*held);
    held.reset();
    if (fall) {
        GameManager::instance().ThrowAnimInProgress = false;  // the level is over
        return;
    }
    ShowDices(t.diceCount, std::move(t.allDicesSides), std::move(t.upDicesSides));
}

void DiceBoxThrow::ShowDices(int diceCount, BlockDataList allDicesSides,
                             BlockDataList upDicesSides) {
    if (diceBoxAnim) diceBoxAnim->PrepareSlots(diceCount);
    for (size_t i = 0; i < dices.size(); ++i)
        if (dices[i]) dices[i]->gameObject()->SetActive(static_cast<int>(i) < diceCount);
    for (int i = 0; i < diceCount && i < static_cast<int>(dices.size()); ++i) {
        if (!dices[i]) continue;
        // Both bounds are clamped to the list. With 10 faces, die 1 takes 6 to 9 and die 2 gets an
        // empty list, which leaves its pictures unchanged.
        const size_t first = std::min(allDicesSides.size(), static_cast<size_t>(6 * i));
        const size_t last = std::min(allDicesSides.size(), first + 6);
        dices[i]->SetSides(BlockDataList(allDicesSides.begin() + static_cast<long>(first),
                                         allDicesSides.begin() + static_cast<long>(last)));
    }
    // Comes after the painting, because Throw puts the decided face over whatever the top side got
    // from the list.
    Throw(upDicesSides);
}

void DiceBoxThrow::Throw(const BlockDataList& upDicesSides) {
    GameManager::instance().ThrowAnimInProgress = true;
    StopAllTweens();
    // Up to the flight a level's first throw runs faster, from a later moment of its recording
    // (its dice already falling as the box comes); the flight and the hide keep their times.
    const float speed = levelStart ? levelStartSpeed : 1.0f;
    const float skip = levelStart ? levelStartSkip : 0.0f;
    levelStart = false;
    ShowDiceBox(DiceBoxAnimTime / speed);
    // The pick does not depend on the dice count: every recording moves every die.
    DiceAnimData animData;
    // The upper bound is exclusive. Without recordings animData stays empty: the animator is not
    // started and no top face is painted, but the flight still runs.
    if (!AllAnimationData.empty())
        animData = AllAnimationData[static_cast<size_t>(
            engine::Random::CosmeticRange(0, static_cast<int>(AllAnimationData.size())))];

    const int thrown = static_cast<int>(upDicesSides.size());
    // The box must have slid in before anything counts as shown. Times of the recording here.
    float shownAt = skip + DiceBoxAnimTime;
    for (int i = 0; i < thrown && i < static_cast<int>(dices.size()); ++i) {
        Dice* die = dices[i].get();
        if (!die) continue;
        if (diceAnimator) die->transform()->SetParent(diceAnimator->transform(), true);
        // The last flight or a used die's shrink can have left another scale, such as 0.6 or 0.
        die->transform()->SetLocalScale(glm::vec3(1.0f));
        // topSides counts from 1, SetUpSide from 0.
        if (i < static_cast<int>(animData.topSides.size()))
            die->SetUpSide(animData.topSides[i] - 1, upDicesSides[i]);
        if (i < static_cast<int>(animData.faceShownAt.size()))
            shownAt = std::max(shownAt, animData.faceShownAt[i]);
    }
    // Recording times become waits from now. With skip 0.5 and speed 2, a face shown at 1.7 opens
    // the taps after 0.6 s, and a flight set for 3.0 starts after 1.25 s. The speed must be above
    // 0.
    shownAt = (shownAt - skip) / speed;
    const float flightAt = std::max(animToTopDelay - skip, 0.0f) / speed;
    if (diceAnimator && !animData.AnimationStateName.empty()) {
        diceAnimator->SetEnabled(true);
        // Set on each throw, so the fast first throw does not speed up the later ones.
        diceAnimator->SetSpeed(speed);
        diceAnimator->Play(animData.AnimationStateName, skip);
    }
    engine::Ref<DiceBoxThrow> self(this);
    // The box hides at the latest; a throw whose faces show before then opens the taps early.
    if (shownAt < flightAt + 0.25f * diceAnimTime)
        tapsOpen = engine::Tweens::DelayedCall(
            shownAt,
            [self] {
                if (self) self->OpenTaps();
            },
            self);
    animToTop = engine::Tweens::DelayedCall(
        flightAt,
        [self, thrown, animData] {
            if (self) self->AnimateDicesToTopScreen(thrown, animData);
        },
        self);
}

void DiceBoxThrow::AnimateDicesToTopScreen(int numberOfDices, const DiceAnimData& animData) {
    if (diceAnimator) diceAnimator->SetEnabled(false);  // the dice stay where the throw left them
    if (diceBoxAnim)
        diceBoxAnim->AnimateDicesToTopScreen(dices, numberOfDices, animData, diceAnimTime);
    engine::Ref<DiceBoxThrow> self(this);
    // With a flight of 0.5 s the box starts to leave after 0.125 s and, its slide taking 0.175 s,
    // is gone before the dice arrive.
    boxHidedelay = engine::Tweens::DelayedCall(
        diceAnimTime * 0.25f,
        [self] {
            if (self) self->HideDiceBox();
        },
        self);
}

void DiceBoxThrow::ShowDiceBox(float seconds) {
    if (diceBoxTR && diceBoxVisiblePosTR)
        boxShow = engine::Tweens::Move(diceBoxTR, diceBoxVisiblePosTR->position(), seconds);
    if (diceFrameTR && diceFrameVisibleUpPosTR)
        frameShow = engine::Tweens::Move(diceFrameTR, diceFrameVisibleUpPosTR->position(), seconds);
    Bus<Message::OnRerollVisible>::Broadcast(false);
}

void DiceBoxThrow::OpenTaps() {
    tapsOpen.Kill();
    // Cleared before the broadcast, so that listeners reading the flag already find taps allowed.
    GameManager::instance().ThrowAnimInProgress = false;
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();
}

void DiceBoxThrow::HideDiceBox() {
    // Skipped when the timer has already opened the taps, so the update is not broadcast twice for
    // one throw.
    if (GameManager::instance().ThrowAnimInProgress) OpenTaps();
    engine::Haptics::LightTap();
    Sounds::Play(SoundId::DiceLanded);
    const float hideTime = DiceBoxAnimTime * 0.5f;
    if (diceBoxTR && diceBoxHidePosTR)
        boxhide = engine::Tweens::Move(diceBoxTR, diceBoxHidePosTR->position(), hideTime);
    if (diceFrameTR && diceFrameVisibleDownPosTR)
        frameHide =
            engine::Tweens::Move(diceFrameTR, diceFrameVisibleDownPosTR->position(), hideTime);
}

void DiceBoxThrow::StopAllTweens() {
    // A new tween or delayed call of this class belongs in this list, or it would run on into the
    // next throw.
    for (engine::Tween* t :
         {&tapsOpen, &boxHidedelay, &animToTop, &boxShow, &boxhide, &frameShow, &frameHide})
        t->Kill();
    if (diceBoxAnim) diceBoxAnim->StopAllTweens();
}

void DiceBoxThrow::OnHideDices() {
    for (const auto& die : dices)
        if (die) die->gameObject()->SetActive(false);
}

void DiceBoxThrow::OnDiceUsed(int diceIndex) {
    if (diceIndex >= 0 && diceIndex < static_cast<int>(dices.size()) && dices[diceIndex])
        dices[diceIndex]->SetAsUsed();
}

}  // namespace game
