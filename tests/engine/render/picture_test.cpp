// Picture tests: small fixture scenes rendered offscreen and compared with the stored PNGs
// (tests/data/pictures, refreshed by scripts/refresh-pictures.sh), plus direct pixel checks of
// what a picture alone would not pin down (which camera wins, what a mask hides).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_picture.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {

using engine::Camera;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using testing_support::CheckAgainstStored;
using testing_support::PixelAt;

constexpr int kSize = 128;

Camera* AddCamera(engine::Scene& scene, glm::vec3 position, glm::vec3 target,
                  glm::vec4 background = {0.1f, 0.1f, 0.12f, 1.0f}) {
    auto* go = scene.CreateGameObject("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = background;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(glm::quatLookAtLH(glm::normalize(target - position), {0, 1, 0}));
    return camera;
}

void AddSun(engine::Scene& scene, glm::vec3 travel) {
    auto* go = scene.CreateGameObject("Sun");
    go->AddComponent<engine::DirectionalLight>();
    go->transform()->SetRotation(glm::quatLookAtLH(glm::normalize(travel), {0, 1, 0}));
}

MeshRenderer* AddMesh(engine::Scene& scene, std::shared_ptr<const Mesh> mesh, Material material,
                      glm::vec3 position, int layer = 0) {
    auto* go = scene.CreateGameObject("Mesh");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance = 3) {
    glm::ivec4 want = glm::ivec4(glm::round(expected * 255.0f));
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(pixel[c]) - want[c]) > tolerance) return false;
    return true;
}

TEST(Pictures, LitBoxShowsLitAndShadowColours) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    AddCamera(scene, {-2.2f, 1.8f, -2.6f}, {0, 0, 0});
    // Lights the top and the left face as the camera sees them; the right face is in shadow.
    AddSun(scene, {0.6f, -0.75f, -0.15f});
    const glm::vec4 lit(0.95f, 0.55f, 0.15f, 1.0f), shadow(0.35f, 0.2f, 0.45f, 1.0f);
    AddMesh(scene, Mesh::Box(0.12f), Material::TwoTone(lit, shadow), {0, 0, 0});

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("lit_box", frame), "");
    // The left face (-x) takes the lit colour, the right face (-z) the shadow colour.
    Camera* camera = Camera::main();
    glm::vec2 screen(kSize, kSize);
    glm::vec3 left = camera->WorldToScreenPoint({-0.5f, 0.0f, 0.1f}, screen);
    glm::vec3 right = camera->WorldToScreenPoint({0.1f, 0.0f, -0.5f}, screen);
    EXPECT_TRUE(Near(PixelAt(frame, int(left.x), int(left.y)), lit));
    EXPECT_TRUE(Near(PixelAt(frame, int(right.x), int(right.y)), shadow));
    EXPECT_TRUE(Near(PixelAt(frame, 2, 2), {0.1f, 0.1f, 0.12f, 1.0f}));
}

}  // namespace
