#include "game/tower_view/tower_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "game/core/bus.h"
#include "game/core/gameplay_configuration.h"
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
}

void TowerFraming::OnLockInput(bool locked) {
    moveRunning_ = locked;
    sinceMove_ = 0.0f;
    // The press that made the move is spent (a locked input hears no release); a finger put
    // down once the input is open again is heard again.
    if (locked) fingerDown_ = false;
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
}

void TowerFraming::OnTowerReady(engine::Ref<Tower> tower) {
    if (tower.get() == GetComponent<Tower>()) Frame(tower->floorCount());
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
    const float scale = std::min(static_cast<float>(w) / reference.x,
                                 static_cast<float>(h) / reference.y);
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

void TowerFraming::ReframeWhenSettled() {
    if (moveRunning_ || fingerDown_ || fallen_ || easing_ || sinceMove_ < reframeDelay) return;
    const Tower* tower = GetComponent<Tower>();
    if (!tower) return;
    const int height = tower->FindTowerHeight();
    if (height > 0 && height != framedFloors_) EaseTo(height);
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
    glm::vec3 position;
    if (easing_) engine::Tweens::KillTweensOf(camera->transform());
    easing_ = false;
    NoteFramed(floors);
    if (Solve(floors, position)) camera->transform()->SetPosition(position);
}

void TowerFraming::EaseTo(int floors) {
    // Under reduced motion the camera jumps, at the moment it would have started to ease.
    if (engine::ReducedMotion::On()) return Frame(floors);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    glm::vec3 position;
    NoteFramed(floors);
    if (!Solve(floors, position)) return;
    engine::Ref<TowerFraming> self(this);
    easing_ = true;
    engine::ReducedMotion::Mark(engine::Tweens::Move(camera->transform(), position, reframeTime)
                                    .SetEase(engine::Ease::InOutSine)
                                    .OnComplete([self] {
                                        if (self) self->easing_ = false;
                                    }));
}

bool TowerFraming::Solve(int floors, glm::vec3& position) {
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
    // The corners' lowest and highest screen y with the camera at `distance` and slid by `ndc`,
    // or nothing when a corner falls outside the margins.
    auto place = [&](float distance) -> std::optional<glm::vec2> {
        float halfHeight = camera->projection == engine::CameraProjection::Orthographic
                               ? camera->orthographicSize
                               : distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        view->SetPosition(focus - forward * distance - up * (ndc.y * halfHeight) -
                          right * (ndc.x * halfHeight * aspect));
        glm::vec2 extent(screen.y, 0.0f);
        bool inside = true;
        for (const glm::vec3& corner : corners) {
            glm::vec3 p = camera->WorldToScreenPoint(corner, screen);
            inside = inside && p.z > 0.0f && p.x >= low.x && p.x <= high.x;
            extent = {std::min(extent.x, p.y), std::max(extent.y, p.y)};
        }
        if (!inside || extent.y - extent.x > high.y - low.y) return std::nullopt;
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
    view->SetPosition(start);
    return true;
}

}  // namespace game
