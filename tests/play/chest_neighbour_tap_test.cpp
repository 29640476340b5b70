// A tap on a block where it shows just beside the locked chest takes the block: the chest's
// collider is no larger than its drawn model, so the ray of a tap at a visible part of the
// block meets the block, not an invisible margin of the chest.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;

class ChestNeighbourTapTest : public test_support::PlayWorld {
  protected:
    // World units: points this near the boxes of the model's meshes lie on its rounded edges
    // (its bevels), not clearly beside it.
    static constexpr float kEdge = 0.02f;
    // Whether the ray meets the box of one of the chest's drawn meshes (grown by kEdge) nearer
    // than `distance`.
    static bool ModelCovers(const std::vector<engine::MeshRenderer*>& model, const engine::Ray& ray,
                            float distance) {
        for (const engine::MeshRenderer* renderer : model) {
            if (!renderer->mesh) continue;
            const glm::mat4 toLocal = glm::inverse(renderer->transform()->localToWorldMatrix());
            const glm::vec3 origin = toLocal * glm::vec4(ray.origin, 1.0f);
            const glm::vec3 end = toLocal * glm::vec4(ray.origin + ray.direction * distance, 1.0f);
            const glm::vec3 dir = end - origin;  // the ray's stretch in the mesh's own units
            float in = 0.0f, out = 1.0f;
            for (int axis = 0; axis < 3; ++axis) {
                const float lo = renderer->mesh->boundsMin()[axis] - kEdge,
                            hi = renderer->mesh->boundsMax()[axis] + kEdge;
                if (std::abs(dir[axis]) < 1e-6f) {
                    if (origin[axis] < lo || origin[axis] > hi) out = -1.0f;
                    continue;
                }
                float a = (lo - origin[axis]) / dir[axis], b = (hi - origin[axis]) / dir[axis];
                if (a > b) std::swap(a, b);
                in = std::max(in, a);
                out = std::min(out, b);
            }
            if (in <= out && out > 0.0f && in < 0.999f) return true;
        }
        return false;
    }
};

// Points over the faces of the blocks of the chest's floor that show in the picture (no other
// block and no part of the chest's model in front): a tap's ray meets the block at each, and a
// press at the allowed one nearest the chest takes that block.
TEST_F(ChestNeighbourTapTest, ATapBesideTheLockedChestTakesTheBlockThere) {
    int pressed = 0;
    for (uint64_t seed = 1; seed <= 12 && pressed < 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start({Level(DiceGameplayType::Reroll, 6, 2)}, seed);
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_NE(chest, nullptr);
        ASSERT_FALSE(chest->isTreasureClickable);
        std::vector<engine::MeshRenderer*> model;
        chest->gameObject()->GetComponentsInChildren(model);
        ASSERT_FALSE(model.empty());
        engine::Camera* camera = engine::Camera::main();
        const glm::vec3 c = camera->WorldToScreenPoint(chest->transform()->position());
        const glm::vec2 chestAt(c.x, c.y);
        const uint32_t blocksOnly =
            engine::LayerMask(game::PhysicsLayersConfiguration::instance().BlockLayer);
        const uint32_t tapMask = game::PhysicsLayersConfiguration::instance().BlockLayerMask();
        engine::PhysicsWorld& physics = runtime->Service<engine::PhysicsWorld>();

        game::Block* target = nullptr;
        glm::vec2 nearest(0.0f);
        const std::vector<game::Block*> allowed = AllowedBlocks();
        for (game::Block* block : tower()->floor(tower()->floorCount() - 1)->Blocks()) {
            const bool mayTake = std::find(allowed.begin(), allowed.end(), block) != allowed.end();
            auto* box = block->gameObject()->GetComponent<engine::BoxCollider>();
            // The top face and the four sides, on a grid.
            for (int cell = 0; cell < 5 * 17 * 17; ++cell) {
                const int face = cell / 289, i = cell / 17 % 17, j = cell % 17;
                const float u = i / 16.0f - 0.5f, v = j / 16.0f - 0.5f;
                const glm::vec3 local = face == 0  ? glm::vec3(u, 0.5f, v)
                                        : face < 3 ? glm::vec3(face == 1 ? 0.5f : -0.5f, u, v)
                                                   : glm::vec3(u, v, face == 3 ? 0.5f : -0.5f);
                const glm::vec3 world =
                    block->transform()->TransformPoint(box->center() + local * box->size() * 0.98f);
                const glm::vec3 p = camera->WorldToScreenPoint(world);
                const engine::Ray ray = camera->ScreenPointToRay(p);
                auto hit = physics.Raycast(ray, 200.0f, blocksOnly);
                if (!hit || hit->collider->gameObject() != block->gameObject()) continue;
                if (ModelCovers(model, ray, glm::length(world - ray.origin))) continue;
                const glm::vec2 at(p.x, p.y);
                // A tap's own ray, cast at the blocks and the chest, meets the block there.
                auto tap = physics.Raycast(ray, 200.0f, tapMask);
                EXPECT_TRUE(tap && tap->collider->gameObject() == block->gameObject())
                    << "the chest takes a tap at " << at.x << "," << at.y
                    << " where the block shows";
                if (mayTake &&
                    (!target || glm::length(at - chestAt) < glm::length(nearest - chestAt))) {
                    target = block;
                    nearest = at;
                }
            }
        }
        if (!target) {
            runtime.reset();
            env.reset();
            continue;
        }
        const int before = BlocksStanding();
        Press(nearest);
        EXPECT_EQ(BlocksStanding(), before - 1)
            << "a tap at " << nearest.x << "," << nearest.y << ", "
            << glm::length(nearest - chestAt) << " px from the chest's centre, took nothing";
        bool stillListed = false;
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* b : tower()->floor(f)->Blocks()) stillListed |= b == target;
        EXPECT_FALSE(stillListed) << "another block went";
        ++pressed;
        runtime.reset();
        env.reset();
    }
    EXPECT_GT(pressed, 0) << "no seed let the dice name a block of the chest's floor";
}

}  // namespace
