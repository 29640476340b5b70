// Rendering costs, offscreen on this machine's GL driver:
//  - BM_TowerFrame: the CPU work of one frame (update and draw submission, not the driver's
//    rasterising, which happens when the frame is presented, outside the timing) of a 21-block
//    tower with a symbol on both ends of every block, a chest, landing dust and a HUD canvas
//    (panels, dice, labels with an inline sprite); counters give its draw calls and quads.
//  - BM_TowerFrameWithoutGl: the engine's own part of that frame, no GL at all.
//  - BM_FirstFrameInProcess: opening the offscreen display, building that scene and presenting
//    its first frame.
//  - BM_ProcessStartToFirstFrame: launching `dicetower --offscreen --frames 1` until it exits,
//    in a scratch data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/scene/view_setup.h"
#include "bench/game_process.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_image.h"

namespace {

constexpr int kFrameWidth = 540, kFrameHeight = 960;

const glm::vec4 kColours[6] = {{0.93f, 0.33f, 0.31f, 1}, {0.98f, 0.75f, 0.24f, 1},
                               {0.36f, 0.75f, 0.39f, 1}, {0.29f, 0.56f, 0.89f, 1},
                               {0.64f, 0.42f, 0.86f, 1}, {0.95f, 0.55f, 0.75f, 1}};

void BuildTower(engine::Scene& scene) {
    app::AddMainCameraAndLight(scene);
    auto block = engine::Mesh::Box({0.96f, 0.96f, 2.9f}, 0.08f);
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get();
    for (int floor = 0; floor < 7; ++floor)
        for (int slot = 0; slot < 3; ++slot) {
            auto* go = scene.CreateGameObject("Block");
            float across = static_cast<float>(slot - 1);
            go->transform()->SetPosition(floor % 2 == 0 ? glm::vec3(across, floor + 0.5f, 0)
                                                        : glm::vec3(0, floor + 0.5f, across));
            if (floor % 2 == 1) go->transform()->SetEulerAngles({0, 90, 0});
            glm::vec4 c = kColours[(floor * 3 + slot) % 6];
            go->AddComponent<engine::MeshRenderer>(
                block, engine::Material::TwoTone(c, glm::vec4(glm::vec3(c) * 0.55f, 1)));
            for (float end : {-1.46f, 1.46f}) {
                auto* symbol = scene.CreateGameObject("Symbol", go->transform());
                symbol->transform()->SetLocalPosition({0, 0, end});
                auto* s = symbol->AddComponent<engine::SpriteRenderer>();
                s->sprite = (floor + slot) % atlas.count();
                s->size = {0.7f, 0.7f};
            }
        }
    auto* chest = scene.CreateGameObject("Chest");
    chest->transform()->SetPosition({0, 7.4f, 0});
    chest->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Box({1.2f, 0.8f, 0.8f}, 0.06f, 2),
        engine::Material::TwoTone({0.7f, 0.45f, 0.2f, 1}, {0.4f, 0.22f, 0.1f, 1}));
    auto* lid = scene.CreateGameObject("Lid", chest->transform());
    lid->transform()->SetLocalPosition({0, 0.4f, 0});
    lid->transform()->SetLocalEulerAngles({0, 0, 90});
    lid->transform()->SetLocalScale({0.8f, 1.2f, 0.8f});
    lid->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cylinder(24),
        engine::Material::TwoTone({0.75f, 0.5f, 0.22f, 1}, {0.42f, 0.25f, 0.1f, 1}));
    auto* ground = scene.CreateGameObject("Ground");
    ground->transform()->SetLocalScale({30, 1, 30});
    engine::Material grass(engine::ShaderKind::Lit);
    grass.SetColor({0.55f, 0.72f, 0.45f, 1});
    ground->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(), grass);
    auto* dust = scene.CreateGameObject("Dust")->AddComponent<engine::ParticleSystem>();
    dust->looping = true;
    dust->rateOverTime = 40.0f;
    dust->startLifetime = {0.6f, 1.0f};
    dust->coneAngle = 70.0f;
}

// A HUD canvas: top bar with level, coin counter and restart button, a dice tray, a hint line.
void BuildHud(engine::Scene& scene) {
    auto* root = scene.CreateGameObject("HUD");
    root->AddComponent<engine::Canvas>();
    auto element = [&](const char* name, engine::GameObject* parent, glm::vec2 anchor,
                       glm::vec2 size, glm::vec2 at) {
        auto* go = scene.CreateGameObject(name, parent->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->sizeDelta = size;
        rect->anchoredPosition = at;
        return go;
    };
    auto image = [&](engine::GameObject* go, const char* sprite, glm::vec4 color) {
        auto* i = go->AddComponent<engine::UiImage>();
        i->SetSprite(sprite);
        i->color = color;
        return i;
    };
    auto label = [&](engine::GameObject* go, const char* text, float size) {
        auto* l = go->AddComponent<engine::Label>();
        l->text = text;
        l->fontSize = size;
        l->spriteSet = {"coin"};
        return l;
    };
    auto* bar = element("Bar", root, {0.5f, 1}, {1040, 200}, {0, -20});
    image(bar, "panel", {0.1f, 0.1f, 0.15f, 0.6f})->type = engine::ImageType::Sliced;
    label(element("Level", bar, {0, 0.5f}, {420, 120}, {40, 0}), "LEVEL 12", 72);
    label(element("Coins", bar, {0.5f, 0.5f}, {360, 120}, {0, 0}), "<sprite=0> 1234", 72);
    image(element("Restart", bar, {1, 0.5f}, {140, 140}, {-40, 0}), "button",
          {0.9f, 0.3f, 0.3f, 1});
    auto* tray = element("Tray", root, {0.5f, 0}, {1000, 320}, {0, 40});
    image(tray, "panel", {0.1f, 0.1f, 0.15f, 0.5f})->type = engine::ImageType::Sliced;
    const char* faces[3] = {"shape_star", "shape_heart", "shape_diamond"};
    for (int i = 0; i < 3; ++i) {
        auto* die = element("Die", tray, {0.5f, 0.5f}, {220, 220}, {(i - 1) * 300.0f, 0});
        image(die, "button", {1, 1, 1, 1});
        image(element("Face", die, {0.5f, 0.5f}, {140, 140}, {0, 0}), faces[i], kColours[i]);
    }
    label(element("Hint", root, {0.5f, 0}, {1000, 80}, {0, 380}), "Tap a block the dice show", 48);
}

struct OffscreenTower {
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Renderer* renderer = nullptr;

    bool Open(std::string* why) {
        engine::DisplayConfig config;
        config.offscreen = true;
        config.width = kFrameWidth;
        config.height = kFrameHeight;
        config.msaaSamples = 0;  // as `dicetower --offscreen` draws
        display = engine::SdlDisplay::Open(config, why);
        if (!display) return false;
        runtime = std::make_unique<engine::Runtime>();
        renderer = &runtime->Service<engine::Renderer>();
        renderer->SetFramebufferSize(kFrameWidth, kFrameHeight);
        engine::Scene& scene = runtime->scene();
        renderer->SetUiSource([&scene](int w, int h, engine::UiDrawList& out) {
            engine::BuildUiDrawList(scene, w, h, out);
        });
        BuildTower(scene);
        BuildHud(scene);
        return true;
    }
    ~OffscreenTower() {
        if (renderer) renderer->Shutdown();
        runtime.reset();
    }
};

void BM_TowerFrame(benchmark::State& state) {
    OffscreenTower tower;
    std::string why;
    if (!tower.Open(&why)) {
        state.SkipWithError(("no offscreen display: " + why).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) {  // warm up: uploads, shader compiles, dust in the air
        tower.runtime->Step();
        tower.display->Present();
    }
    for (auto _ : state) {
        tower.runtime->Step();
        state.PauseTiming();
        tower.display->Present();  // the driver rasterises here
        state.ResumeTiming();
    }
    const engine::RenderStats& stats = tower.renderer->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["mesh_instances"] = stats.meshInstances;
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The engine's own share of that frame, without GL: updating the scene and building the
// camera's draw lists and the UI quads.
void BM_TowerFrameWithoutGl(benchmark::State& state) {
    engine::Runtime runtime;
    BuildTower(runtime.scene());
    BuildHud(runtime.scene());
    engine::RenderQueue queue;
    engine::UiDrawList ui;
    std::vector<engine::QuadVertex> uiQuads;
    for (auto _ : state) {
        runtime.Step();
        engine::BuildRenderQueue(runtime.scene(), *engine::Camera::main(),
                                 &engine::SpriteAtlas::Get(), queue);
        ui.clear();
        uiQuads.clear();
        engine::BuildUiDrawList(runtime.scene(), kFrameWidth, kFrameHeight, ui);
        engine::AppendUiQuads(ui, uiQuads);
        benchmark::DoNotOptimize(queue.commands.data());
        benchmark::DoNotOptimize(uiQuads.data());
    }
    state.counters["commands"] = static_cast<double>(queue.commands.size()) + 1;
}
BENCHMARK(BM_TowerFrameWithoutGl)->Unit(benchmark::kMicrosecond);

void BM_FirstFrameInProcess(benchmark::State& state) {
    for (auto _ : state) {
        OffscreenTower tower;
        std::string why;
        if (!tower.Open(&why)) {
            state.SkipWithError(("no offscreen display: " + why).c_str());
            return;
        }
        tower.runtime->Step();
        tower.display->Present();
    }
}
BENCHMARK(BM_FirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Each run starts in the same scratch data folder (the first writes a fresh save there).
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    bench::ScratchDataFolder data;
    if (data.path().empty()) {
        state.SkipWithError("cannot make a scratch data folder");
        return;
    }
    const auto command = bench::StartUpCommand(bench::GameBinary(), data);
    for (auto _ : state) {
        // The display loop exits with 1 when it could not open the display or draw.
        int status = bench::RunAndWait(command);
        if (status != 0) {
            state.SkipWithError(status < 0
                                    ? ("cannot start " + command[0]).c_str()
                                    : "dicetower --offscreen --frames 1 did not present a frame");
            return;
        }
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace
