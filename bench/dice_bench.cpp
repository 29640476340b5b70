// A frame of the real game scene while a throw of six dice plays (the recording on the box's
// animator, the tray, the dice camera) over a 21-block tower, 540×960 offscreen:
//  - BM_ThrowFrame: the CPU work of one frame (update and draw submission; the driver's
//    rasterising happens when the frame is presented, outside the timing); counters give its
//    draw calls.
//  - BM_ThrowFrameWithoutGl: the engine's and the game's own share of it, headless: the frame's
//    update and both cameras' draw lists.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/host/app_info.h"
#include "app/scene/game_scene.h"
#include "engine/anim/animator.h"
#include "engine/platform/services/analytics_client.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/random.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/time/runtime.h"
#include "engine/ui/ui_draw_list.h"
#include "game/core/configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/bus.h"
#include "game/dice/dice_box_throw.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Game data of a benchmark run: the shipped assets, one 7-floor level of three colour and three
// shape dice, a throwaway data folder.
struct GameData {
    std::filesystem::path folder;
    GameData() {
        folder = std::filesystem::temp_directory_path() /
                 ("dicetower-bench-" + std::to_string(::getpid()));
        engine::PersistentData::SetFolder(folder);
        game::Configuration::SetAssetsRoot(app::BuiltInAssetsDir());
        game::Configuration::LoadAll();
        game::LevelSO level;
        level.name = "Bench";
        level.towerHeight = 7;
        level.TreasurePrefab = "Chest";
        level.TreasureUnlockFloor = 2;
        level.DiceGameplayType = game::DiceGameplayType::DoubleCoding;
        level.blockArrangement.assign(7, game::BlockArrangement::FullFloor);
        level.RecomputeFlags();
        game::LevelsConfiguration list;
        list.AllLevels.push_back(std::make_shared<const game::LevelSO>(level));
        game::LevelsConfiguration::SetInstance(list);
    }
    ~GameData() {
        game::Configuration::ResetInstancesForTests();
        engine::PersistentData::ResetToDefault();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Keeps a throw playing: a new one (as a re-throw would) once the dice of the last one rest.
struct Thrower {
    game::DiceBoxThrow* thrower = nullptr;
    explicit Thrower(engine::Runtime& runtime)
        : thrower(runtime.scene().FindObjectOfType<game::DiceBoxThrow>()) {}
    bool Playing() const {
        return thrower->diceAnimator->enabled() && thrower->diceAnimator->stateTime() < 1.5f;
    }
    void Throw() const {
        game::BlockDataList faces;
        for (int k = 0; k < 36; ++k)
            faces.push_back(std::make_shared<game::BlockData>(
                static_cast<game::BlockColor>(k % 4), static_cast<game::BlockShape>(k % 3)));
        game::Bus<game::Message::OnSetDices>::Broadcast(
            6, faces, game::BlockDataList(faces.begin(), faces.begin() + 6));
    }
};

void BM_ThrowFrame(benchmark::State& state) {
    GameData data;
    engine::DisplayConfig config;
    config.offscreen = true;
    config.width = kWidth;
    config.height = kHeight;
    config.msaaSamples = 0;
    std::string why;
    auto display = engine::SdlDisplay::Open(config, &why);
    if (!display) {
        state.SkipWithError(("no offscreen display: " + why).c_str());
        return;
    }
    engine::Analytics::SetClient(nullptr);
    {
        engine::Runtime runtime;
        engine::Random::InitState(1);
        engine::Renderer& renderer = runtime.Service<engine::Renderer>();
        renderer.SetFramebufferSize(kWidth, kHeight);
        renderer.SetUiSource([&runtime](int w, int h, engine::UiDrawList& out) {
            engine::BuildUiDrawList(runtime.scene(), w, h, out);
        });
        app::BuildGameScene(runtime);
        Thrower throws(runtime);
        for (int i = 0; i < 10; ++i) {  // warm up: uploads, shader compiles, into Gameplay
            runtime.Step();
            display->Present();
        }
        for (auto _ : state) {
            if (!throws.Playing()) {
                state.PauseTiming();
                throws.Throw();
                state.ResumeTiming();
            }
            runtime.Step();
            state.PauseTiming();
            display->Present();
            state.ResumeTiming();
        }
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["cameras"] = renderer.stats().cameras;
        renderer.Shutdown();
    }
}
BENCHMARK(BM_ThrowFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThrowFrameWithoutGl(benchmark::State& state) {
    GameData data;
    engine::Analytics::SetClient(nullptr);
    engine::Runtime runtime;
    engine::Random::InitState(1);
    app::BuildGameScene(runtime);
    Thrower throws(runtime);
    runtime.StepFrames(10);
    engine::RenderQueue queue;
    for (auto _ : state) {
        if (!throws.Playing()) {
            state.PauseTiming();
            throws.Throw();
            state.ResumeTiming();
        }
        runtime.Step();
        for (const engine::Camera* camera : engine::ComponentRegistry<engine::Camera>::All()) {
            engine::BuildRenderQueue(runtime.scene(), *camera, &engine::SpriteAtlas::Get(), queue);
            benchmark::DoNotOptimize(queue.commands.data());
        }
    }
}
BENCHMARK(BM_ThrowFrameWithoutGl)->Unit(benchmark::kMicrosecond);

}  // namespace
