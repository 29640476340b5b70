// Camera: a component that draws the scene from its object's pose. It looks along its
// transform's forward (+z) with +y up and +x to the right of the picture. Cameras draw in order
// of `depth`, each into its `rect` of the display, showing the objects whose layer is in
// `cullingMask`. Screen points are pixels with the origin at the bottom left of the display.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/ray.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraProjection { Perspective, Orthographic };
enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
  public:
    CameraProjection projection = CameraProjection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the visible height, world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 100.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = ~0u;              // bit n shows objects on layer n
    float depth = 0.0f;                      // lower draws first
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as display fractions
    bool mainTag = false;                    // Camera::main() prefers a camera tagged main

    // The enabled camera tagged main in the active scene, else its first enabled camera, else
    // null.
    static Camera* main();

    // Viewport in pixels (x, y, width, height) on a display of `screen` pixels.
    glm::vec4 pixelRect(glm::vec2 screen) const;
    glm::vec4 pixelRect() const;
    float aspect(glm::vec2 screen) const;

    glm::mat4 worldToCameraMatrix() const;  // the view matrix (GL eye space, looking down -z)
    glm::mat4 projectionMatrix(float aspect) const;

    // Ray from the near plane through a screen point; z of the point is ignored.
    Ray ScreenPointToRay(glm::vec3 screenPoint) const;
    Ray ScreenPointToRay(glm::vec3 screenPoint, glm::vec2 screen) const;
    // Screen pixels of a world point; z is its distance in front of the camera, world units
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const;
    // The world point at screen pixels (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screen) const;

    ~Camera() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
