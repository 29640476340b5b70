#include "game/tower_view/tower_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "game/core/bus.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"

namespace game {

void TowerFraming::OnEnable() {
    subscriptions_.Add<Message::OnTowerReady>(this, &TowerFraming::OnTowerReady);
    subscriptions_.Add<Message::LockInput>(this, &TowerFraming::OnLockInput);
    subscriptions_.Add<Message::OnTowerFall>(this, &TowerFraming::OnTowerFall);
    // The last drop's message opens the input as LockInput(false) does.
    subscriptions_.Add<Message::OnGravitationAnimDone>(this, &TowerFraming::OnDropsDone);
    subscriptions_.Add<Message::OnInputStart>(this, &TowerFraming::OnInputStart);
    subscriptions_.Add<Message::OnInputEnd>(this, &TowerFraming::OnInputEnd);
    subscriptions_.Add<Message::OnManualReroll>(this, &TowerFraming::OnManualReroll);
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        input_ = &runtime->Service<engine::InputSystem>();
        input_->Attach(this);
    }
}

void TowerFraming::OnLockInput(bool locked) {
    moveRunning_ = locked;
    sinceMove_ = 0.0f;
    // The press that made the move is spent (a locked input hears no release); a finger put
    // down once the input is open again is heard again.
    if (locked) fingerDown_ = false;
    // A press that took a block pans nothing; a new move may bring other blocks into play.
    if (locked) pressHeld_ = panning_ = playerPanned_ = false;
    if (locked) lookForAllowed_ = true;
}

void TowerFraming::OnManualReroll() {
    lookForAllowed_ = true;
}

void TowerFraming::OnDropsDone() {
    OnLockInput(false);
}

void TowerFraming::OnInputStart(glm::vec2) {
    // Heard after the press's own move has locked the input, when it made one.
    if (!moveRunning_) fingerDown_ = true;
}

void TowerFraming::OnInputEnd(glm::vec2) {
    fingerDown_ = false;
}

void TowerFraming::OnTowerFall(bool fell) {
    if (fell) fallen_ = true;
}

void TowerFraming::OnDisable() {
    subscriptions_.Clear();
    if (input_) input_->Detach(this);
    input_ = nullptr;
}

void TowerFraming::OnTowerReady(engine::Ref<Tower> tower) {
    if (tower.get() != GetComponent<Tower>()) return;
    pan_ = 0.0f;
    Frame(tower->floorCount());
}

void TowerFraming::OnPointer(const engine::PointerEvent& event) {
    if (event.pointerId != 0) return;
    if (event.phase == engine::PointerPhase::Down) {
        // Not while the camera eases, nor once a move runs (a press that took a block).
        pressHeld_ = closeUp() && !moveRunning_ && !fallen_ && !easing_;
        panning_ = false;
        pressY_ = event.position.y;
        pressPan_ = pan_;
        return;
    }
    if (event.phase == engine::PointerPhase::Up) {
        pressHeld_ = panning_ = false;
        return;
    }
    if (!pressHeld_ || moveRunning_ || !closeUp() || unitPixels_ <= 0.0f) return;
    const float moved = event.position.y - pressY_;
    if (!panning_ && std::abs(moved) < panDragPoints * engine::Screen::pixelRatio()) return;
    panning_ = playerPanned_ = true;
    // The tower follows the finger: up shows lower floors.
    pan_ = std::clamp(pressPan_ + moved / unitPixels_, 0.0f, span_);
    if (engine::Camera* camera = engine::Camera::main())
        camera->transform()->SetPosition(PannedTo(pan_));
}

namespace {

// The part of the display the tower may use, pixels from the bottom left: the safe area without
// the reserves at its top and bottom (canvas units, scaled as the canvases are), and on a
// landscape display only its left part.
engine::SafeAreaRect FramedArea(const TowerFraming& f) {
    engine::SafeAreaRect area = engine::SafeArea::rect();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const bool landscape = engine::Canvas::Landscape(w, h);
    const glm::vec2 reference = engine::Canvas::TurnedReference(f.referenceResolution, w, h);
    float top = f.topReserve, bottom = f.bottomReserve;
    if (landscape) {
        area.width *= f.landscapeRight;
        top = f.landscapeTopReserve;
        bottom = f.landscapeBottomReserve;
    }
    const float scale =
        std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
    // A display too small for both leaves the tower a tenth of the safe area at least.
    const float keep = std::max(area.height - (top + bottom) * scale, 0.1f * area.height);
    const float cut = area.height - keep;
    const float below = top + bottom > 0.0f ? cut * bottom / (top + bottom) : 0.0f;
    area.y += below;
    area.height = keep;
    return area;
}

}  // namespace

void TowerFraming::Update() {
    if (framedFloors_ <= 0) return;
    const engine::SafeAreaRect area = FramedArea(*this);
    if (engine::Screen::width() != framedWidth_ || engine::Screen::height() != framedHeight_ ||
        area.y != framedBottom_ || area.y + area.height != framedTop_) {
        Frame(framedFloors_);
        return;
    }
    if (engine::Runtime* runtime = engine::Runtime::Current())
        sinceMove_ += runtime->time().unscaledDeltaTime;
    ReframeWhenSettled();
}

bool TowerFraming::reframeDue() const {
    if (moveRunning_ || fallen_ || easing_ || framedFloors_ <= 0 || sinceMove_ >= reframeDelay)
        return false;
    const Tower* tower = GetComponent<Tower>();
    if (!tower) return false;
    const int height = tower->FindTowerHeight();
    if (height > 0 && height != framedFloors_) return true;
    return closeUp() && !playerPanned_ && lookForAllowed_ && PanShowingAllowed() != pan_;
}

void TowerFraming::ReframeWhenSettled() {
    if (moveRunning_ || fingerDown_ || pressHeld_ || fallen_ || easing_ ||
        sinceMove_ < reframeDelay)
        return;
    const Tower* tower = GetComponent<Tower>();
    if (!tower) return;
    const int height = tower->FindTowerHeight();
    if (height > 0 && height != framedFloors_) {
        pan_ = 0.0f;  // a lower tower is seen from its top again
        EaseTo(height);
        return;
    }
    // The player's own pan stands until the next move.
    if (!closeUp() || playerPanned_) return;
    // Looked at once after each move (its throw comes within it) and each bought re-throw.
    if (!lookForAllowed_) return;
    lookForAllowed_ = false;
    if (PanShowingAllowed() != pan_) EaseTo(framedFloors_);
}

float TowerFraming::PanShowingAllowed() const {
    const Tower* tower = GetComponent<Tower>();
    engine::Camera* camera = engine::Camera::main();
    if (!allows || !tower || !camera || span_ <= 0.0f) return pan_;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    // A block's centre is in view when it stands most of a unit inside the framed area; moving the
    // camera along its up moves every point at one depth alike, so its screen height is linear
    // in the pan.
    const float low = framedBottom_ + 0.8f * unitPixels_, high = framedTop_ - 0.8f * unitPixels_;
    engine::Transform* view = camera->transform();
    const glm::vec3 was = view->position();
    float best = pan_, bestMove = -1.0f;
    for (int f = 0; f < tower->floorCount(); ++f) {
        const Floor* floor = tower->floor(f);
        if (!floor) continue;
        for (const Block* block : floor->Blocks()) {
            if (!allows(block)) continue;
            const glm::vec3 centre = block->transform()->position();
            view->SetPosition(PannedTo(0.0f));
            const float atTop = camera->WorldToScreenPoint(centre, screen).y;
            view->SetPosition(PannedTo(span_));
            const float atBottom = camera->WorldToScreenPoint(centre, screen).y;
            const float perUnit = (atBottom - atTop) / span_;
            if (perUnit <= 0.0f) continue;
            const float from = std::clamp((low - atTop) / perUnit, 0.0f, span_);
            const float to = std::clamp((high - atTop) / perUnit, 0.0f, span_);
            if (from > to) continue;
            // The nearest pan that shows it, else a little further into its range: a block
            // half hidden behind its neighbours shows more of itself from another height.
            const float near = std::clamp(pan_, from, to),
                        far = std::abs(from - pan_) < std::abs(to - pan_) ? to : from;
            for (float pan : {near, near + 0.5f * (far - near), far}) {
                if (bestMove >= 0.0f && std::abs(pan - pan_) >= bestMove) break;
                view->SetPosition(PannedTo(pan));
                if (!InSight(*block)) continue;  // hidden behind its neighbours
                if (pan == pan_) {
                    view->SetPosition(was);
                    return pan_;
                }
                best = pan;
                bestMove = std::abs(pan - pan_);
                break;
            }
        }
    }
    view->SetPosition(was);
    return best;
}

bool TowerFraming::InSight(const Block& block) const {
    engine::Camera* camera = engine::Camera::main();
    engine::Runtime* runtime = engine::Runtime::Current();
    auto* collider = block.GetComponent<engine::BoxCollider>();
    if (!camera || !runtime || !collider) return false;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    const uint32_t mask = PhysicsLayersConfiguration::instance().BlockLayerMask();
    engine::PhysicsWorld& physics = runtime->Service<engine::PhysicsWorld>();
    const glm::vec3 half = collider->size() * 0.5f;
    // The centre, then points on each face towards its corners, inset from the edges.
    for (int i = 0; i < 55; ++i) {
        glm::vec3 unit(0.0f);
        if (i > 0) {
            const int face = (i - 1) / 9, axis = face / 2, u = (i - 1) % 9 / 3, v = (i - 1) % 3;
            unit[axis] = face % 2 ? 0.9f : -0.9f;
            unit[(axis + 1) % 3] = 0.5f * static_cast<float>(u - 1);
            unit[(axis + 2) % 3] = 0.5f * static_cast<float>(v - 1);
        }
        const glm::vec3 world = block.transform()->TransformPoint(collider->center() + unit * half);
        const glm::vec3 p = camera->WorldToScreenPoint(world, screen);
        if (p.z <= 0.0f || p.x < 0.0f || p.x > screen.x || p.y < framedBottom_ || p.y > framedTop_)
            continue;
        auto hit = physics.Raycast(camera->ScreenPointToRay(p, screen), 200.0f, mask);
        if (hit && hit->collider->gameObject() == block.gameObject()) return true;
    }
    return false;
}

glm::vec3 TowerFraming::PannedTo(float pan) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return top_;
    return top_ - camera->transform()->up() * std::clamp(pan, 0.0f, span_);
}

void TowerFraming::NoteFramed(int floors) {
    framedFloors_ = floors;
    framedWidth_ = engine::Screen::width();
    framedHeight_ = engine::Screen::height();
    const engine::SafeAreaRect area = FramedArea(*this);
    framedBottom_ = area.y;
    framedTop_ = area.y + area.height;
}

void TowerFraming::Frame(int floors) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (easing_) engine::Tweens::KillTweensOf(camera->transform());
    easing_ = false;
    NoteFramed(floors);
    if (!Solve(floors, top_, span_)) return;
    pan_ = std::clamp(pan_, 0.0f, span_);
    camera->transform()->SetPosition(PannedTo(pan_));
}

void TowerFraming::EaseTo(int floors) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    NoteFramed(floors);
    if (!Solve(floors, top_, span_)) return;
    pan_ = std::clamp(pan_, 0.0f, span_);
    if (!playerPanned_) pan_ = PanShowingAllowed();
    // Under reduced motion the camera jumps there, at the moment it would have started to ease.
    if (engine::ReducedMotion::On()) {
        if (easing_) engine::Tweens::KillTweensOf(camera->transform());
        easing_ = false;
        camera->transform()->SetPosition(PannedTo(pan_));
        return;
    }
    engine::Ref<TowerFraming> self(this);
    easing_ = true;
    engine::ReducedMotion::Mark(
        engine::Tweens::Move(camera->transform(), PannedTo(pan_), reframeTime)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self] {
                if (self) self->easing_ = false;
            }));
}

bool TowerFraming::Solve(int floors, glm::vec3& position, float& span) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const glm::vec3 start = camera->transform()->position();
    const engine::SafeAreaRect area = FramedArea(*this);
    const float floorHeight = GameplayConfiguration::instance().FloorHeight;
    const float bottom = -groundDepth;
    const float roof = (floors - 1) * floorHeight + floorHeight * 0.5f;
    const float top = roof + headroom;
    const glm::vec3 focus(0.0f, (bottom + top) * 0.5f, 0.0f);
    // The floors' box, then the narrower box of the chest and its counter standing on the roof:
    // framing the chest by the floors' width would leave a band of sky over it.
    std::array<glm::vec3, 16> corners;
    for (int i = 0; i < 16; ++i) {
        const float half = i & 8 ? chestHalfWidth : halfWidth;
        const float low = i & 8 ? roof : bottom, high = i & 8 ? top : roof;
        corners[i] = {i & 1 ? half : -half, i & 2 ? high : low, i & 4 ? half : -half};
    }

    engine::Transform* view = camera->transform();
    const glm::vec3 forward = view->forward();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    // Margins are fractions of the display, inside the area.
    const glm::vec2 low(area.x + margin * screen.x, area.y + margin * screen.y);
    const glm::vec2 high(area.x + area.width - margin * screen.x,
                         area.y + area.height - margin * screen.y);
    // The camera keeps its view direction and slides along its own right and up: across, the
    // tower's centre goes to the middle of the area; up and down, the tower's extent goes where
    // the designer put it in the height it leaves over.
    const glm::vec2 middle((low + high) * 0.5f);
    glm::vec2 ndc(middle.x / screen.x * 2.0f - 1.0f, middle.y / screen.y * 2.0f - 1.0f);
    const float aspect = camera->aspect(screen);
    const glm::vec3 right = view->right(), up = view->up();
    const bool perspective = camera->projection != engine::CameraProjection::Orthographic;
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // Places the camera at `distance`, slid by `ndc`; gives the corners' lowest and highest
    // screen y, and whether every corner is inside the margins across.
    auto project = [&](float distance, glm::vec2& extent) {
        float halfHeight = perspective ? distance * tanHalf : camera->orthographicSize;
        view->SetPosition(focus - forward * distance - up * (ndc.y * halfHeight) -
                          right * (ndc.x * halfHeight * aspect));
        extent = {screen.y, 0.0f};
        bool inside = true;
        for (const glm::vec3& corner : corners) {
            glm::vec3 p = camera->WorldToScreenPoint(corner, screen);
            inside = inside && p.z > 0.0f && p.x >= low.x && p.x <= high.x;
            extent = {std::min(extent.x, p.y), std::max(extent.y, p.y)};
        }
        return inside;
    };
    // The corners' lowest and highest screen y, or nothing when a corner falls outside the
    // margins.
    auto place = [&](float distance) -> std::optional<glm::vec2> {
        glm::vec2 extent;
        if (!project(distance, extent) || extent.y - extent.x > high.y - low.y) return std::nullopt;
        return extent;
    };
    // Slides the camera up or down until the extent sits in its place (a few steps, as
    // perspective moves near and far corners a little differently), then checks every corner.
    auto fits = [&](float distance) {
        std::optional<glm::vec2> extent = place(distance);
        for (int step = 0; step < 3 && extent; ++step) {
            const float spare = (high.y - low.y) - (extent->y - extent->x);
            ndc.y += (low.y + spare * verticalAlign - extent->x) / screen.y * 2.0f;
            extent = place(distance);
        }
        return extent && extent->x >= low.y - 0.5f && extent->y <= high.y + 0.5f;
    };
    // The nearest distance at which every corner is inside the margins.
    float nearD = 2.0f, farD = 200.0f;
    for (int i = 0; i < 40; ++i) {
        float mid = 0.5f * (nearD + farD);
        (fits(mid) ? farD : nearD) = mid;
    }
    fits(farD);
    position = view->position();
    span = 0.0f;
    unitPixels_ = 0.0f;
    // Landscape: when the whole tower leaves a world unit smaller than a fingertip needs, the
    // camera comes as near as that size asks (never so near that the tower leaves the area
    // across) and frames from the chest down to the ground by panning.
    const float unit = landscapeUnitPoints * engine::Screen::pixelRatio();
    if (perspective && unit > 0.0f &&
        engine::Canvas::Landscape(engine::Screen::width(), engine::Screen::height())) {
        float closeD = screen.y / (2.0f * tanHalf * unit);
        glm::vec2 extent;
        float inD = closeD, outD = farD;  // outD fits across; find the nearest that does
        if (!project(inD, extent)) {
            for (int i = 0; i < 30; ++i) {
                float mid = 0.5f * (inD + outD);
                (project(mid, extent) ? outD : inD) = mid;
            }
            closeD = outD;
        }
        if (closeD < farD * 0.999f) {
            // Top: the chest's top at the area's top; bottom: the ground at its bottom.
            auto align = [&](bool toTop) {
                for (int step = 0; step < 4; ++step) {
                    project(closeD, extent);
                    ndc.y += ((toTop ? high.y - extent.y : low.y - extent.x)) / screen.y * 2.0f;
                }
                project(closeD, extent);
                return view->position();
            };
            const glm::vec3 topView = align(true), bottomView = align(false);
            const float reach = glm::dot(topView - bottomView, up);
            if (reach > 0.0f) {
                position = topView;
                span = reach;
                unitPixels_ = screen.y / (2.0f * tanHalf * closeD);
            }
        }
    }
    view->SetPosition(start);
    return true;
}

}  // namespace game
