// Frame loop overhead of a scene with a few hundred components.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

class Spinner : public engine::Component {
  protected:
    void Update() override { transform()->SetLocalEulerAngles({0, angle_ += 1.0f, 0}); }

  private:
    float angle_ = 0.0f;
};

void BM_SceneStep300Components(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 300; ++i) engine::CreateGameObject("s")->AddComponent<Spinner>();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_SceneStep300Components);

}  // namespace
