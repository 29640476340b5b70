/*
 * Converts between world space and display pixels for a camera, and finds the camera to use for
 * the active scene. Every conversion starts from pixelRect(), which turns the viewport fractions
 * into pixels, and then applies the projection and view matrices, or their inverses to go back.
 * The overloads without a display size pass on the current Screen size. OnEnable and OnDisable
 * keep the camera in the registry that main() searches, and the destructor removes it once more so
 * that no freed pointer stays there.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/component_registry.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

glm::vec2 DisplaySize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Eye-space points on the near and far planes under normalised device point (x, y).
void UnprojectEye(const glm::mat4& inverseProjection, glm::vec2 ndc, glm::vec3& nearPoint,
                  glm::vec3& farPoint) {
    // Depth -1 is the near plane and +1 the far plane here, so projectionMatrix() has to produce
    // that range.
    glm::vec4 n = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inverseProjection * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse of a perspective matrix leaves w different from 1, so dividing by it is what
    // gives a real position.
    nearPoint = glm::vec3(n) / n.w;
    farPoint = glm::vec3(f) / f.w;
}

}  // namespace

Camera::~Camera() {
    ComponentRegistry<Camera>::Remove(this);
}

void Camera::OnEnable() {
    ComponentRegistry<Camera>::Add(this);
}
void Camera::OnDisable() {
    ComponentRegistry<Camera>::Remove(this);
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    Camera* first = nullptr;
    for (Camera* camera : ComponentRegistry<Camera>::All()) {
        if (camera->gameObject()->scene() != scene || !camera->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, wherever it stands in the list; an untagged one is only
        // remembered.
        if (camera->mainTag) return camera;
        if (!first) first = camera;
    }
    return first;
}

glm::vec4 Camera::pixelRect(glm::vec2 screen) const {
    glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    float x = r.x * screen.x, y = r.y * screen.y;
    // The size is cut to what is left of the display: x 0.5 with width 1 on 800 pixels gives
    // min(1, 0.5) * 800 = 400.
    float w = std::min(r.z, 1.0f - r.x) * screen.x, h = std::min(r.w, 1.0f - r.y) * screen.y;
    // At least one pixel each way, because callers divide by this width and height.
    return {x, y, std::max(w, 1.0f), std::max(h, 1.0f)};
}

glm::vec4 Camera::pixelRect() const {
    return pixelRect(DisplaySize());
}

float Camera::aspect(glm::vec2 screen) const {
    glm::vec4 r = pixelRect(screen);
    return r.z / r.w;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Our cameras look along +z; GL's eye space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would make the projection divide by zero.
    float f = std::max(farClipPlane, n + 1e-3f);
    if (projection == CameraProjection::Orthographic) {
        float h = orthographicSize, w = orthographicSize * aspectRatio;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f));
    return glm::perspective(fov, aspectRatio, n, f);
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
    return ScreenPointToRay(screenPoint, DisplaySize());
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint, glm::vec2 screen) const {
    glm::vec4 r = pixelRect(screen);
    // Maps the viewport to -1..1: in one 800 pixels wide at x = 0, pixel 0 gives -1, 400 gives 0
    // and 800 gives 1.
    glm::vec2 ndc = (glm::vec2(screenPoint) - glm::vec2(r)) / glm::vec2(r.z, r.w) * 2.0f - 1.0f;
    glm::vec3 nearEye, farEye;
    UnprojectEye(glm::inverse(projectionMatrix(r.z / r.w)), ndc, nearEye, farEye);
    glm::mat4 eyeToWorld = glm::inverse(worldToCameraMatrix());
    glm::vec3 a = glm::vec3(eyeToWorld * glm::vec4(nearEye, 1.0f));
    glm::vec3 b = glm::vec3(eyeToWorld * glm::vec4(farEye, 1.0f));
    return {a, glm::normalize(b - a)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return WorldToScreenPoint(world, DisplaySize());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const {
    glm::vec4 r = pixelRect(screen);
    glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(r.z / r.w) * eye;
    // In perspective, w is zero on the plane through the camera.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    glm::vec2 pixels = glm::vec2(r) + (ndc * 0.5f + 0.5f) * glm::vec2(r.z, r.w);
    return {pixels, -eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    return ScreenToWorldPoint(screenPoint, DisplaySize());
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screen) const {
    glm::vec4 r = pixelRect(screen);
    glm::vec2 ndc = (glm::vec2(screenPoint) - glm::vec2(r)) / glm::vec2(r.z, r.w) * 2.0f - 1.0f;
    glm::vec3 a, b;
    UnprojectEye(glm::inverse(projectionMatrix(r.z / r.w)), ndc, a, b);
    // Along the eye-space line through a and b, the point whose distance ahead is z.
    float t = (screenPoint.z + a.z) / (a.z - b.z);
    // With planes at 0.3 and 100 and z = 10, t is 9.7 / 99.7, about 0.097, which puts eye.z at
    // -10.
    glm::vec3 eye = a + (b - a) * t;
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(eye, 1.0f));
}

}  // namespace engine
