// Cost of the tween update: 1,000 moves running on 1,000 transforms.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 1000;

// Moves long enough never to finish while measured.
void StartMoves(engine::Runtime&) {
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* t = engine::CreateGameObject("block")->transform();
        t->SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0.0f});
        engine::Tweens::Move(t, {0.0f, 0.0f, 10.0f}, 1.0e6f).SetEase(engine::Ease::OutBack);
    }
}

// One Tweens update alone.
void BM_TweenUpdate1000Moves(benchmark::State& state) {
    engine::Runtime runtime;
    StartMoves(runtime);
    auto& manager = runtime.Service<engine::TweenManager>();
    engine::FrameTime time;
    time.deltaTime = time.unscaledDeltaTime = engine::Runtime::kDefaultStep;
    for (auto _ : state) manager.Update(time);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate1000Moves);

// A whole Runtime step with the same tweens (scene of 1,000 objects without behaviours).
void BM_RuntimeStep1000Moves(benchmark::State& state) {
    engine::Runtime runtime;
    StartMoves(runtime);
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_RuntimeStep1000Moves);

}  // namespace
