// Cost of the physics service: a falling tower of 21 blocks stepped frame by frame, and a tap's
// ray cast against a standing tower (which first syncs every kinematic block).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/runtime.h"

namespace {

std::vector<engine::RigidBody*> BuildTower(int floors) {
    std::vector<engine::RigidBody*> bodies;
    for (int f = 0; f < floors; ++f) {
        engine::GameObject* floor = engine::CreateGameObject("Floor_" + std::to_string(f));
        floor->transform()->SetPosition({0, 0.5f + f, 0});
        floor->transform()->SetEulerAngles({0, f % 2 ? 90.0f : 0.0f, 0});
        for (int slot = -1; slot <= 1; ++slot) {
            engine::GameObject* block = engine::CreateGameObject("Block", floor->transform());
            block->transform()->SetLocalPosition({0, 0, static_cast<float>(slot)});
            block->AddComponent<engine::BoxCollider>(glm::vec3(3, 1, 1));
            engine::RigidBodyDef def;
            def.isKinematic = true;
            bodies.push_back(block->AddComponent<engine::RigidBody>(def));
        }
    }
    return bodies;
}

void BM_TowerCollapseFrame(benchmark::State& state) {
    std::optional<engine::Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();  // the last tower goes untimed
        runtime.emplace();
        engine::PhysicsWorld::Get()->SetGround(0.0f);
        auto bodies = BuildTower(7);
        runtime->Step();
        bodies[7]->gameObject()->SetActive(false);  // floor 2 keeps only an edge block
        bodies[8]->gameObject()->SetActive(false);
        for (auto* body : bodies) body->SetKinematic(false);
        state.ResumeTiming();
        runtime->StepFrames(120);  // two seconds of tumbling
    }
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_TowerCollapseFrame)->Unit(benchmark::kMillisecond);

void BM_RaycastStandingTower(benchmark::State& state) {
    engine::Runtime runtime;
    BuildTower(static_cast<int>(state.range(0)));
    runtime.Step();
    engine::PhysicsWorld& world = *engine::PhysicsWorld::Get();
    for (auto _ : state) {
        auto hit = world.Raycast({{0, 3.5f, -20}, {0, 0, 1}}, 200.0f, engine::kAllLayers);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastStandingTower)->Arg(7)->Arg(30);

}  // namespace
