// The offscreen display loop end to end, and the default view's framing of the tower.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "app/host/display_loop.h"
#include "engine/backends/sdl/sdl_display.h"
#include "app/scene/view_setup.h"
#include "engine/platform/events/app_events.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace {

class Counter : public engine::Component {
  public:
    int updates = 0;

  protected:
    void Update() override { ++updates; }
};

bool CanOpenOffscreen(std::string* why) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return true;
}

TEST(DisplayLoop, OffscreenRendersTheFramesWritesTheLastAndQuits) {
    std::string why;
    if (!CanOpenOffscreen(&why)) GTEST_SKIP() << "no offscreen display here: " << why;
    auto path = std::filesystem::temp_directory_path() /
                ("dicetower_shot_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);

    engine::Runtime runtime;
    auto* counter = engine::CreateGameObject("Counter")->AddComponent<Counter>();
    app::LaunchOptions options;
    options.display = app::DisplayMode::Offscreen;
    options.frames = 5;
    options.width = 90;
    options.height = 160;
    options.screenshot = path.string();
    int quits = 0;
    auto id = engine::AppEvents::OnQuit([&] { ++quits; });
    int status = app::RunWithDisplay(options, runtime);
    engine::AppEvents::Remove(id);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(counter->updates, 5);
    EXPECT_FLOAT_EQ(runtime.time().time, 5.0f / 60.0f);
    // The scene had no camera, so the default view was added.
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject()->name(), "Main Camera");
    auto shot = engine::ReadPng(path.string());
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 90);
    EXPECT_EQ(shot->height, 160);
    // The sky of the default camera, not an empty frame.
    glm::vec4 sky = engine::Camera::main()->backgroundColor * 255.0f;
    EXPECT_NEAR(shot->pixels[0], sky.r, 2);
    EXPECT_NEAR(shot->pixels[2], sky.b, 2);
    std::filesystem::remove(path);
    // Stepping after the display is gone draws nothing and does not crash.
    runtime.Step();
    EXPECT_EQ(runtime.Service<engine::Renderer>().stats().drawCalls, 0);
}

TEST(DisplayLoop, AnUnwritableScreenshotFailsTheRun) {
    std::string why;
    if (!CanOpenOffscreen(&why)) GTEST_SKIP() << "no offscreen display here: " << why;
    engine::Runtime runtime;
    app::LaunchOptions options;
    options.display = app::DisplayMode::Offscreen;
    options.frames = 1;
    options.width = 16;
    options.height = 16;
    options.screenshot = "/nonexistent-folder/shot.png";
    EXPECT_EQ(app::RunWithDisplay(options, runtime), 1);
}

TEST(ViewSetup, FramesTheSevenFloorTowerInPortrait) {
    engine::Runtime runtime;
    app::AddMainCameraAndLight(runtime.scene());
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->mainTag);
    ASSERT_NE(engine::DirectionalLight::main(), nullptr);
    glm::vec2 screen(540, 960);
    // Every corner of the tower (3 units across, 7 floors, a chest of about a unit on top) is
    // in the picture with a margin, seen from above.
    for (float x : {-1.5f, 1.5f})
        for (float y : {0.0f, 8.0f})
            for (float z : {-1.5f, 1.5f}) {
                glm::vec3 s = camera->WorldToScreenPoint({x, y, z}, screen);
                EXPECT_GT(s.z, 0.0f);
                EXPECT_GT(s.x, 0.05f * screen.x);
                EXPECT_LT(s.x, 0.95f * screen.x);
                EXPECT_GT(s.y, 0.05f * screen.y);
                EXPECT_LT(s.y, 0.95f * screen.y);
            }
    glm::vec3 base = camera->WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(base.x, screen.x / 2, 1.0f);
    EXPECT_GT(camera->transform()->position().y, 4.0f);
    EXPECT_LT(camera->transform()->forward().y, 0.0f);
    // The sun comes from above.
    EXPECT_LT(engine::DirectionalLight::main()->direction().y, -0.5f);
}

// Which GL_RENDERER strings the window takes for a software rasteriser, and so opens without
// multisampling: Mesa's and Google's software drivers, never a GPU whose name merely mentions
// the LLVM its shader compiler uses.
TEST(SdlDisplayTest, SoftwareRasterisersAreKnownByTheirRendererString) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa OffScreen swrast", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases)
        EXPECT_EQ(engine::IsSoftwareRenderer(renderer), software) << renderer;
}

}  // namespace
