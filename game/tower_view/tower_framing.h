// TowerFraming: moves the main camera along its view direction so that the whole tower, with
// the chest and its counter on top, fits the display's safe area whatever the level's height,
// between the HUD's bars and below the band where the dice tray is drawn. A component of the tower
// template; it frames when its tower is announced ready and again whenever the display or its safe
// area changes (a resized window, a turned phone). After a move, once every drop has landed and
// no finger is down, it eases the camera to frame the tower still standing; never during a move
// and never once the tower has fallen (its collapse is seen as it was framed).
// On a landscape display too low for the whole tower at a fingertip's block size it frames a
// close-up from the top: a vertical drag that takes no block pans it, and between moves it
// brings a block the dice allow into view when none is.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input_system.h"
#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace game {

class Block;
class Tower;

class TowerFraming : public engine::Component, public engine::PointerReceiver {
  public:
    // Designer values, set by the tower template.
    float margin = 0.08f;         // free border on each side, as a fraction of the display
    float headroom = 1.7f;        // world units above the top floor for the chest and its counter
    float groundDepth = 0.5f;     // world units below floor 0's centre to the ground
    float halfWidth = 1.5f;       // half the tower's footprint, world units
    float chestHalfWidth = 1.5f;  // half the width of the chest and its counter, world units
    // Where the tower sits in its area when the display's width limits it first (a tall phone):
    // 0 at the bottom, 0.5 in the middle, 1 at the top, under the dice tray.
    float verticalAlign = 0.5f;
    // What is kept free at the top of the safe area (the HUD's top bar, the dice tray's band,
    // game/dice/dice_tray_viewport.h, and the hints and dead-end line drawn in its lower part)
    // and at its bottom (the HUD's bottom bar and the first hint), in the units of the screens'
    // canvases: their reference resolution scaled to fit the display.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float topReserve = 0.0f;
    float bottomReserve = 0.0f;
    // On a landscape display the tower keeps to the left of the safe area, up to this fraction
    // of its width (the dice tray, the hints and the re-throw button stand to its right), with
    // its own reserves at the top (the HUD's bar) and bottom.
    float landscapeRight = 0.5f;
    float landscapeTopReserve = 0.0f;
    float landscapeBottomReserve = 0.0f;
    // The ease to a lower tower: how long the move's end is waited out (its last drops land
    // after the input opens), and how long the camera takes. Seconds.
    float reframeDelay = 0.35f;
    float reframeTime = 0.6f;
    // Landscape: the least size of one world unit on screen, in points (CSS pixels), so that
    // neighbouring blocks' faces stand a fingertip apart; 0 frames the whole tower always.
    float landscapeUnitPoints = 0.0f;
    // How far, in points, a finger moves before its drag pans the close-up.
    float panDragPoints = 8.0f;
    // Whether the dice allow a block now (set by the scene; none: the close-up stays put).
    bool (*allows)(const Block*) = nullptr;

    // Frames the main camera for a tower of `floors` floors at once; nothing without a camera.
    void Frame(int floors);
    // Eases the main camera to frame `floors` floors over reframeTime.
    void EaseTo(int floors);
    int framedFloors() const { return framedFloors_; }
    bool easing() const { return easing_; }
    // Whether the camera is about to move: a move has ended, and the ease (or, with reduced
    // motion, the jump) to a new framing follows once the drops have had time to land.
    bool reframeDue() const;
    // The close-up: whether the camera frames only part of the tower, how far it has panned
    // down from the top and how far it can, world units along the camera's up.
    bool closeUp() const { return span_ > 0.0f; }
    float pan() const { return pan_; }
    float panSpan() const { return span_; }
    void OnPointer(const engine::PointerEvent& event) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    BusSubscriptions subscriptions_;
    void OnTowerReady(engine::Ref<Tower> tower);
    void OnLockInput(bool locked);
    void OnTowerFall(bool fell);
    void OnDropsDone();
    void OnManualReroll();
    void OnInputStart(glm::vec2);
    void OnInputEnd(glm::vec2);
    // The camera position that frames `floors` floors (in a close-up: from its top, with how
    // far it may pan); the camera is left where it was.
    bool Solve(int floors, glm::vec3& top, float& span);
    glm::vec3 PannedTo(float pan) const;
    void NoteFramed(int floors);
    void ReframeWhenSettled();
    // In a close-up with no allowed block in view: the nearest pan that shows one, else `pan_`.
    float PanShowingAllowed() const;
    // Whether a tap's ray reaches the block in the framed area with the camera where it is.
    bool InSight(const Block& block) const;

    bool moveRunning_ = false, fingerDown_ = false, fallen_ = false, easing_ = false;
    float sinceMove_ = 0.0f;  // seconds since the last move released the input

    int framedFloors_ = 0;  // 0 until framed
    int framedWidth_ = 0, framedHeight_ = 0;
    float framedTop_ = 0.0f, framedBottom_ = 0.0f;  // of the area framed into, pixels

    glm::vec3 top_{0.0f};  // the camera at the close-up's top (the whole tower when span_ is 0)
    float span_ = 0.0f, pan_ = 0.0f;  // world units
    float unitPixels_ = 0.0f;         // pixels per world unit in a close-up
    engine::InputSystem* input_ = nullptr;
    // A press that may become a pan: where it went down, the pan then, whether it pans yet.
    bool pressHeld_ = false, panning_ = false, playerPanned_ = false;
    bool lookForAllowed_ = true;  // a move or a re-throw since the close-up looked for a block
    float pressY_ = 0.0f, pressPan_ = 0.0f;
};

}  // namespace game
