#include "app/scene/view_setup.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/scene/scene.h"
#include "game/tower_view/sky_tint.h"

namespace app {

namespace {

// The tower: 7 floors of 1 unit, 3 units across, with the chest on top.
constexpr float kTowerFocusHeight = 3.9f;  // world units above the ground
constexpr float kViewDistance = 19.5f;     // from the focus point
constexpr float kViewPitch = 22.0f;        // degrees above the horizon
constexpr float kViewYaw = 45.0f;          // degrees: across the corner, both floor kinds show

}  // namespace

void AddMainCameraAndLight(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->mainTag = true;
    camera->fieldOfView = 38.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 60.0f;
    camera->backgroundColor = {0.56f, 0.74f, 0.86f, 1.0f};
    cameraObject->AddComponent<game::SkyTint>();  // the chosen theme's sky from the first frame
    float pitch = glm::radians(kViewPitch), yaw = glm::radians(kViewYaw);
    glm::vec3 focus(0.0f, kTowerFocusHeight, 0.0f);
    // The camera stands on the -x, -z side and looks towards +x, +z.
    glm::vec3 offset(-std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                     -std::cos(yaw) * std::cos(pitch));
    cameraObject->transform()->SetPosition(focus + offset * kViewDistance);
    cameraObject->transform()->SetRotation(glm::quatLookAtLH(-offset, glm::vec3(0, 1, 0)));

    engine::GameObject* lightObject = scene.CreateGameObject("Directional Light");
    auto* light = lightObject->AddComponent<engine::DirectionalLight>();
    light->color = {1.0f, 0.97f, 0.92f};
    light->ambientColor = {0.42f, 0.45f, 0.52f};
    // From the upper left of the view: the left faces and the tops lit, the right faces shaded.
    glm::vec3 travel = glm::normalize(glm::vec3(0.6f, -0.75f, -0.15f));
    lightObject->transform()->SetRotation(glm::quatLookAtLH(travel, glm::vec3(0, 1, 0)));
}

}  // namespace app
