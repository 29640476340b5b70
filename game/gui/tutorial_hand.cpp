/*
 * Each frame Update tries the open chest first and otherwise a block. A chosen block is kept while
 * StillAllowed holds, and ChooseTarget runs only when it fails, so the hand doesn't hop between
 * equally good blocks. Chest and block alike must be the first thing a camera ray hits on the
 * block layers at the pixel shown. That pixel goes to pointed_ as it is, and to the element's
 * pivot with the bob added.
 */
#include "game/gui/tutorial_hand.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"
#include "engine/ui/rect_transform.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"

namespace game {

namespace {

// Looked up anew on each call, so no pointer to the rules is kept across a change of scene; null
// when there is no active scene or no manager in it.
GameplayDice* CurrentRules() {
    engine::Scene* scene = engine::Scene::Active();
    auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr;
    return flow ? flow->gameplayDice.get() : nullptr;
}

// The block's own floor pointer is not proof enough: the floor must still list the block, and the
// tower must still list the floor.
bool Standing(const Tower& tower, const Block& block) {
    const Floor* floor = block.currentFloor.get();
    if (!floor || block.IsDestroying()) return false;
    const auto& blocks = floor->AllBlocks;
    if (std::find(blocks.begin(), blocks.end(), &block) == blocks.end()) return false;
    return std::find(tower.AllFloors.begin(), tower.AllFloors.end(), floor) !=
           tower.AllFloors.end();
}

}  // namespace

// Writes pixels only on success. The same display size goes into the projection and the ray, so
// both speak of the same pixel.
bool TutorialHand::TappablePoint(const Block& block, glm::vec2& pixels) const {
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Get();
    if (!camera || !physics) return false;
    const glm::vec2 display(static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
    const engine::Transform* t = block.transform();
    const uint32_t mask = PhysicsLayersConfiguration::instance().BlockLayerMask();
    // A block shows its ends on the tower's sides; its centre may hide behind a neighbour.
    for (float along : {0.0f, 1.2f, -1.2f, 0.8f, -0.8f}) {
        // Offsets are world units along the block's right axis, and the first that passes wins.
        // With the centre at x = 2 and right along x, the points tried are 2, 3.2, 0.8, 2.8 and
        // 1.2.
        glm::vec3 screen = camera->WorldToScreenPoint(t->position() + along * t->right(), display);
        if (screen.z <= 0.0f) continue;
        glm::vec2 p(screen.x, screen.y);
        auto hit =
            physics->Raycast(camera->ScreenPointToRay(glm::vec3(p, 0.0f), display), 200.0f, mask);
        if (hit && hit->collider->gameObject() == block.gameObject()) {
            pixels = p;
            return true;
        }
    }
    return false;
}

// Visibility is not part of this test: an allowed block that is hidden for a while stays the
// target, and Update leaves the hand where it was.
bool TutorialHand::StillAllowed() const {
    const Block* block = target_.get();
    const GameplayDice* rules = CurrentRules();
    const Tower* tower = rules ? rules->currentTower.get() : nullptr;
    return block && rules && tower && Standing(*tower, *block) && rules->DiceAllow(block);
}

void TutorialHand::ChooseTarget() {
    target_.Reset();
    GameplayDice* rules = CurrentRules();
    Tower* tower = rules ? rules->currentTower.get() : nullptr;
    if (!tower) return;
    // Safe blocks first, the highest floor first (emptying floors lowers the chest), and on a
    // floor the one nearest the middle of the display.
    const glm::vec2 middle(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    // These three describe target_ and count only once it is set; the first candidate is taken
    // whatever their values.
    float best = 0.0f;
    bool bestSafe = false;
    int bestFloor = -1;
    for (int f = 0; f < tower->floorCount(); ++f) {
        const Floor* floor = tower->floor(f);
        if (!floor) continue;
        auto safe = floor->GetBlockPossibleToSafelyRemove();
        for (Block* block : floor->Blocks()) {
            if (!rules->DiceAllow(block)) continue;
            glm::vec2 p;
            if (!TappablePoint(*block, p)) continue;
            bool isSafe = safe && std::find(safe->begin(), safe->end(), block) != safe->end();
            float d = glm::length(p - middle);
            // Say a safe block on floor 2 is held. A safe one on floor 4, 500 pixels from the
            // middle, replaces it, and another there at 120 replaces that. An unsafe one on floor
            // 5 at 10 pixels does not, as safety outranks height and height outranks distance. On
            // a full tie the earlier block stays.
            bool better = !target_ || (isSafe && !bestSafe) ||
                          (isSafe == bestSafe && (f > bestFloor || (f == bestFloor && d < best)));
            if (!better) continue;
            target_ = block;
            best = d;
            bestSafe = isSafe;
            bestFloor = f;
        }
    }
}

bool TutorialHand::ChestPoint(glm::vec2& pixels) const {
    GameplayDice* rules = CurrentRules();
    const Tower* tower = rules ? rules->currentTower.get() : nullptr;
    const Treasure* chest = tower ? tower->treasure.get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Get();
    if (!chest || !chest->isTreasureClickable || chest->collected() || !camera || !physics)
        return false;
    const glm::vec2 display(static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
    glm::vec3 screen = camera->WorldToScreenPoint(chest->transform()->position(), display);
    if (screen.z <= 0.0f) return false;
    // Set before the ray test, so pixels may be changed even when the result is false; Update then
    // has TappablePoint overwrite it.
    pixels = {screen.x, screen.y};
    const uint32_t mask = PhysicsLayersConfiguration::instance().BlockLayerMask();
    auto hit = physics->Raycast(camera->ScreenPointToRay(glm::vec3(pixels, 0.0f), display), 200.0f,
                                mask);
    return hit && hit->collider->gameObject() == chest->gameObject();
}

void TutorialHand::Update() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) time_ += runtime->time().deltaTime;
    auto* rt = GetComponent<engine::RectTransform>();
    glm::vec2 p;
    // Settled before any return below, so target() and pointsAtChest() agree with this frame even
    // when the hand itself isn't moved.
    onChest_ = ChestPoint(p);
    if (!onChest_) {
        if (!StillAllowed()) ChooseTarget();
        Block* block = target_.get();
        if (!block || !rt || !TappablePoint(*block, p)) return;
    }
    if (!rt) return;
    pointed_ = p;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    float ppu = rt->ComputeParentFrame(w, h).pixelScale();
    // A period of zero or less gives phase 0, hence a bob of 0: the hand rests instead of dividing
    // by zero.
    float phase = bobPeriod > 0.0f ? time_ / bobPeriod : 0.0f;
    // Under reduced motion the hand points without tapping.
    float bob =
        engine::ReducedMotion::On() ? 0.0f : 0.5f - 0.5f * std::cos(phase * glm::two_pi<float>());
    // The bob runs from 0 to 1 and back in one period. With the default values it is 1 at 0.45 s,
    // which is 28 canvas units, or 56 pixels at a scale of 2.
    rt->PlacePivotAt(p - glm::vec2(0.0f, bob * bobDistance * ppu), w, h);
}

}  // namespace game
