// DiceBoxThrow: shows every throw the rules decide. On OnSetDices it paints the dice, slides the
// box and the tray frame in, plays one of the recorded throws on the box's animator and, after
// animToTopDelay, flies the dice into the tray and slides the box away. From the throw's start
// until the box has slid in and every thrown die lies with its face readable on top it holds
// GameManager.ThrowAnimInProgress (it is that flag's only writer), so no block tap is judged
// against dice nobody has seen; the recording fixes the faces when it starts, so the taps need
// not wait for the flight. A level's first throw plays levelStartSpeed times faster up to the
// flight (the recording, the box's slide in, the wait) and from levelStartSkip seconds into its
// recording, so a new level can be played sooner.
// A throw made by a move that has left a floor without
// support is held back until the fall check: a tower that falls gets no throw over its
// collapse. One component of the dice presentation; its references are set by the scene
// assembly.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/bus_subscriptions.h"
#include "game/dice/dice_anim_data.h"
#include "game/core/block_data.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class Dice;
class DiceBoxAnim;
class Tower;

class DiceBoxThrow : public engine::Component {
  public:
    // OnSetDices: die i shows faces 6i to 6i + 5 of allDicesSides, dice from diceCount on are
    // hidden, and upDicesSides lands on top.
    void SetDices(int diceCount, BlockDataList allDicesSides, BlockDataList upDicesSides);
    // A new throw from the start; a running one is cut short (its flight completed).
    void Throw(const BlockDataList& upDicesSides);
    void AnimateDicesToTopScreen(int numberOfDices, const DiceAnimData& animData);
    void ShowDiceBox(float seconds);  // box and frame slide in over `seconds`
    void HideDiceBox();
    // Taps count again: clears the flag and has the rules mark the blocks that can be taken.
    void OpenTaps();
    void StopAllTweens();
    void OnHideDices();
    void OnDiceUsed(int diceIndex);

    engine::Ref<engine::Animator> diceAnimator;
    std::vector<engine::Ref<Dice>> dices;
    std::vector<DiceAnimData> AllAnimationData;
    engine::Ref<DiceBoxAnim> diceBoxAnim;
    float animToTopDelay = 3.0f;  // seconds from a throw's start to the flight
    float diceAnimTime = 0.5f;    // seconds of the flight into the tray
    engine::Tween animToTop;
    engine::Tween boxhide;
    engine::Tween boxShow;
    engine::Tween boxHidedelay;
    engine::Tween tapsOpen;  // the pending call that opens the taps once the faces are shown
    engine::Ref<engine::Transform> diceFrameTR;
    engine::Ref<engine::Transform> diceFrameVisibleUpPosTR;
    engine::Ref<engine::Transform> diceFrameVisibleDownPosTR;
    engine::Tween frameShow;
    engine::Tween frameHide;
    engine::Ref<engine::Transform> diceBoxTR;
    engine::Ref<engine::Transform> diceBoxVisiblePosTR;
    engine::Ref<engine::Transform> diceBoxHidePosTR;
    float DiceBoxAnimTime = 0.35f;  // show moves; the hide moves take half of it
    float levelStartSpeed = 1.0f;   // how much faster a level's first throw plays (1: as recorded)
    float levelStartSkip = 0.0f;    // seconds of its recording that throw leaves out at the start

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct HeldThrow {
        int diceCount;
        BlockDataList allDicesSides;
        BlockDataList upDicesSides;
    };
    void OnTowerReady(engine::Ref<Tower> _tower);
    void OnTowerFall(bool fall);
    void ShowDices(int diceCount, BlockDataList allDicesSides, BlockDataList upDicesSides);

    BusSubscriptions subscriptions;
    engine::Ref<Tower> currentTower;
    std::optional<HeldThrow> held;
    bool levelStart = false;  // a tower is ready and its first throw not yet shown
};

}  // namespace game
