// Camera maths without GL: screen points to rays and back, picture orientation, viewports,
// and which camera is the main one.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::Camera;
using engine::CameraProjection;

// Puts a camera at position, looking at target with +Y as up. The two points must differ, since
// normalizing a zero vector gives no direction. Callers create a Runtime first, because the object
// goes into the current scene.
Camera* MakeCamera(glm::vec3 position, glm::vec3 target) {
    auto* go = engine::CreateGameObject("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(glm::quatLookAtLH(glm::normalize(target - position), {0, 1, 0}));
    return go->AddComponent<Camera>();
}

// Removes from d its part along the ray and measures what is left, which is right only for a unit
// direction. With origin 0, direction (0, 0, 1) and p (3, 0, 5) the dot product is 5, the rest is
// (3, 0, 0) and the distance 3. The line has no start here: a point behind the origin can also
// measure 0.
float DistanceToRay(const engine::Ray& ray, glm::vec3 p) {
    glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

TEST(CameraProjectionTest, WorldRightAndUpShowRightAndUpOnScreen) {
    engine::Runtime runtime;
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera->fieldOfView = 90.0f;
    glm::vec2 screen(100, 100);
    // At distance 1 with a 90 degree view, half the picture spans one unit.
    glm::vec3 p = camera->WorldToScreenPoint({0.5f, 0.0f, 1.0f}, screen);
    // Half of the 50 pixel half-picture, counted from the centre: 50 + 0.5 * 50 = 75.
    EXPECT_NEAR(p.x, 75.0f, 1e-3f);
    EXPECT_NEAR(p.y, 50.0f, 1e-3f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    // At distance 2 half the picture spans two units, so 0.5 up is a quarter of it: 50 + 0.25 * 50
    // = 62.5. The result's z is the distance along the view in world units, not a normalized
    // depth.
    glm::vec3 q = camera->WorldToScreenPoint({0.0f, 0.5f, 2.0f}, screen);
    EXPECT_NEAR(q.x, 50.0f, 1e-3f);
    EXPECT_NEAR(q.y, 62.5f, 1e-3f);
    EXPECT_NEAR(q.z, 2.0f, 1e-5f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}, screen).z, 0.0f);  // behind
}

// One camera setup for the round trip. The rect is x, y, width and height as fractions of the
// display, while screen is the display's size in pixels.
struct RayCase {
    const char* name;
    CameraProjection projection;
    glm::vec4 rect;
    glm::vec2 screen;
    glm::vec3 eye, target;
};

class ScreenRayRoundTrip : public ::testing::TestWithParam<RayCase> {};

// Sends world points to the screen and back in two ways: as a ray that must pass through the
// point, and as a point rebuilt from the pixel and its depth.
TEST_P(ScreenRayRoundTrip, PointsProjectAndComeBack) {
    const RayCase& c = GetParam();
    engine::Runtime runtime;
    Camera* camera = MakeCamera(c.eye, c.target);
    camera->projection = c.projection;
    camera->rect = c.rect;
    // Both sizes are set whatever the projection, so one body serves the perspective and the
    // orthographic cases.
    camera->orthographicSize = 4.0f;
    camera->fieldOfView = 38.0f;
    const glm::vec3 points[] = {
        {0, 0, 0}, {1.5f, 6.5f, -1.0f}, {-1.0f, 3.0f, 1.5f}, {0.3f, 0.1f, 2}};
    for (glm::vec3 world : points) {
        glm::vec3 s = camera->WorldToScreenPoint(world, c.screen);
        // The cases must place their eye so that all four points lie in front of it; a point
        // behind has no meaningful way back.
        ASSERT_GT(s.z, 0.0f);
        engine::Ray ray = camera->ScreenPointToRay(s, c.screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_LT(DistanceToRay(ray, world), 1e-3f) << "through " << world.x << "," << world.y;
        // The ray starts on the near plane and runs away from the camera.
        EXPECT_NEAR(glm::dot(ray.origin - c.eye, camera->transform()->forward()),
                    camera->nearClipPlane, 1e-3f);
        // DistanceToRay accepts points on either side of the origin, so this confirms that the
        // point lies ahead of it.
        EXPECT_GT(glm::dot(ray.direction, world - ray.origin), 0.0f);
        // Relies on s.z still holding the distance that WorldToScreenPoint returned; x and y alone
        // would fix a ray, not a point.
        glm::vec3 back = camera->ScreenToWorldPoint(s, c.screen);
        EXPECT_LT(glm::length(back - world), 1e-3f);
    }
    // The centre of the camera's viewport looks straight ahead.
    glm::vec4 r = camera->pixelRect(c.screen);
    // The centre is that of the viewport, not of the display. For QuarterViewport the rect is
    // (270, 0, 270, 240) in pixels, which makes it (405, 120).
    engine::Ray centre = camera->ScreenPointToRay({r.x + r.z / 2, r.y + r.w / 2, 0}, c.screen);
    // A cosine above 0.99999 allows roughly a quarter of a degree.
    EXPECT_GT(glm::dot(centre.direction, camera->transform()->forward()), 0.99999f);
}

// Test lists print each parameter beside its test's name: the case's name, not its bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

// The names become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cameras, ScreenRayRoundTrip,
                         ::testing::Values(RayCase{"PortraitPerspective",
                                                   CameraProjection::Perspective,
                                                   {0, 0, 1, 1},
                                                   {540, 960},
                                                   {-9, 8, -9},
                                                   {0, 4, 0}},
                                           RayCase{"LargeLandscape",
                                                   CameraProjection::Perspective,
                                                   {0, 0, 1, 1},
                                                   {2560, 1440},
                                                   {3, 2, -12},
                                                   {0, 3, 0}},
                                           RayCase{"QuarterViewport",
                                                   CameraProjection::Perspective,
                                                   {0.5f, 0, 0.5f, 0.25f},
                                                   {540, 960},
                                                   {0, 10, -10},
                                                   {0, 0, 0}},
                                           RayCase{"Orthographic",
                                                   CameraProjection::Orthographic,
                                                   {0, 0, 1, 1},
                                                   {540, 960},
                                                   {-6, 10, -6},
                                                   {0, 2, 0}},
                                           RayCase{"OrthographicInset",
                                                   CameraProjection::Orthographic,
                                                   {0.1f, 0.6f, 0.3f, 0.3f},
                                                   {720, 1280},
                                                   {0, 3, -8},
                                                   {0, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraProjectionTest, OrthographicRaysAreParallel) {
    engine::Runtime runtime;
    Camera* camera = MakeCamera({0, 5, -10}, {0, 5, 0});
    camera->projection = CameraProjection::Orthographic;
    glm::vec2 screen(540, 960);
    // Two pixels near opposite corners, where perspective rays would spread the most.
    engine::Ray a = camera->ScreenPointToRay({10, 10, 0}, screen);
    engine::Ray b = camera->ScreenPointToRay({500, 900, 0}, screen);
    EXPECT_GT(glm::dot(a.direction, b.direction), 0.99999f);
    // Half the height spans orthographicSize units.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5 + camera->orthographicSize, 0}, screen).y, 960.0f,
                1e-2f);
}

TEST(CameraProjectionTest, ViewportRectIsClampedToTheDisplay) {
    engine::Runtime runtime;
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    // Reaches past the display on three sides. Across, 0.75 to 1.25 is cut to 0.75 to 1, giving x
    // 300 and width 100 of 400; upwards, -0.5 to 1.5 is cut to 0 to 1, giving the full 200.
    camera->rect = {0.75f, -0.5f, 0.5f, 2.0f};
    glm::vec4 r = camera->pixelRect({400, 200});
    EXPECT_FLOAT_EQ(r.x, 300.0f);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.z, 100.0f);
    EXPECT_FLOAT_EQ(r.w, 200.0f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCameraElseTheFirst) {
    engine::Runtime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera* second = MakeCamera({1, 0, 0}, {0, 0, 1});
    // Neither camera is tagged yet, so the one created earlier wins.
    EXPECT_EQ(Camera::main(), first);
    second->mainTag = true;
    EXPECT_EQ(Camera::main(), second);
    // The tag does not help a disabled camera: the choice falls back to the untagged one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabled again so that the inactive game object is the only thing keeping the camera out of
    // the choice.
    second->SetEnabled(true);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    engine::Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);  // out of play at once, freed at the frame's end
    // Ends the frame and frees the destroyed object, so first must not be used from here on.
    runtime.Step();
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST(CameraMain, IgnoresCamerasOfAnotherScene) {
    engine::Runtime outer;
    Camera* outerCamera = MakeCamera({0, 0, 0}, {0, 0, 1});
    {
        // Leaving the block destroys this runtime and makes the outer one current again, which the
        // last check depends on.
        engine::Runtime inner;  // becomes current with its own scene
        EXPECT_EQ(Camera::main(), nullptr);
    }
    EXPECT_EQ(Camera::main(), outerCamera);
}

}  // namespace
