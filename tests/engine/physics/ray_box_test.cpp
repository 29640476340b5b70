// The ray-versus-box entry the world's ray casts are built on: faces entered on each axis and
// from either side, rotated boxes, rays that start inside, graze, fall short or point away.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "engine/physics/ray_box.h"

namespace {

using engine::detail::RayEntersBox;

struct BoxCase {
    const char* label;
    glm::vec3 origin, direction;
    float reach;
    glm::quat rotation;
    bool hits;
    float distance;
    glm::vec3 normal;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.label;
}

const glm::quat kNone(1, 0, 0, 0);
// 45 degrees about y: the box's x axis along (1, 0, -1)/sqrt2, its z axis along (1, 0, 1)/sqrt2.
const glm::quat kTilted = glm::angleAxis(float(M_PI / 4), glm::vec3(0, 1, 0));

class RayBoxTest : public ::testing::TestWithParam<BoxCase> {};

// The box: centre (0, 0, 10), half extents (1, 2, 3), rotated by the case's rotation.
TEST_P(RayBoxTest, EntersTheNearestFaceOrNothing) {
    const BoxCase& c = GetParam();
    auto entry = RayEntersBox(c.origin, glm::normalize(c.direction), c.reach,
                              glm::mat3_cast(c.rotation), {0, 0, 10}, {1, 2, 3});
    ASSERT_EQ(entry.has_value(), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(entry->distance, c.distance, 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(entry->normal[i], c.normal[i], 1e-5f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayBoxTest,
    ::testing::Values(BoxCase{"frontFace", {0, 0, 0}, {0, 0, 1}, 100, kNone, true, 7, {0, 0, -1}},
                      BoxCase{"backFace", {0, 0, 20}, {0, 0, -1}, 100, kNone, true, 7, {0, 0, 1}},
                      BoxCase{"sideFace", {-5, 1, 10}, {1, 0, 0}, 100, kNone, true, 4, {-1, 0, 0}},
                      BoxCase{"topFace", {0.5f, 9, 11}, {0, -1, 0}, 100, kNone, true, 7, {0, 1, 0}},
                      BoxCase{"slantedEntersLaterSlab",
                              {0, 0, 0},
                              {0, 1, 5},
                              100,
                              kNone,
                              true,
                              7 * std::sqrt(26.0f) / 5,
                              {0, 0, -1}},
                      BoxCase{"rotatedBox",
                              {0, 0, 10 - 5},
                              {0, 0, 1},
                              100,
                              kTilted,
                              true,
                              5 - std::sqrt(2.0f),
                              glm::normalize(glm::vec3(1, 0, -1))},
                      BoxCase{"rotatedAlongDiagonal",
                              {-10 / std::sqrt(2.0f), 0, 10 - 10 / std::sqrt(2.0f)},
                              {1, 0, 1},
                              100,
                              glm::angleAxis(float(-M_PI / 4), glm::vec3(0, 1, 0)),
                              true,
                              9,
                              glm::normalize(glm::vec3(-1, 0, -1))},
                      BoxCase{"startsInside", {0, 0, 10}, {0, 0, 1}, 100, kNone, false, 0, {}},
                      BoxCase{"pointsAway", {0, 0, 0}, {0, 0, -1}, 100, kNone, false, 0, {}},
                      BoxCase{"passesBeside", {1.5f, 0, 0}, {0, 0, 1}, 100, kNone, false, 0, {}},
                      BoxCase{"grazesTheSideFace", {1, 0, 0}, {0, 0, 1}, 100, kNone, false, 0, {}},
                      BoxCase{"missesTheCorner", {0, 0, 0}, {1.2f, 0, 7}, 100, kNone, false, 0, {}},
                      BoxCase{"shortOfTheBox", {0, 0, 0}, {0, 0, 1}, 6.9f, kNone, false, 0, {}},
                      BoxCase{"reachEndsOnTheFace", {0, 0, 0}, {0, 0, 1}, 7, kNone, false, 0, {}},
                      BoxCase{
                          "justReaches", {0, 0, 0}, {0, 0, 1}, 7.01f, kNone, true, 7, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.label); });

// The world's casts once went through Bullet's convex ray test; the slab test must find what it
// found. Random boxes and rays (a fixed seed). Bullet rounds a box's edges by its collision
// margin, so rays entering within that of an edge, where the two rightly differ, are left out.
TEST(RayBoxAgainstBullet, FindsWhatBulletsRayTestFinds) {
    std::mt19937 random(23);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 half(uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2));
        glm::quat rotation = glm::normalize(
            glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        glm::vec3 centre(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
        glm::vec3 origin(uniform(-10, 10), uniform(-10, 10), uniform(-10, 10));
        glm::vec3 aim = centre + glm::vec3(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
        glm::vec3 direction = glm::normalize(aim - origin);
        const float reach = 30.0f;

        btBoxShape box(btVector3(half.x, half.y, half.z));
        btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                         btVector3(centre.x, centre.y, centre.z));
        btCollisionObject object;
        object.setCollisionShape(&box);
        object.setWorldTransform(pose);
        btVector3 from(origin.x, origin.y, origin.z);
        glm::vec3 end = origin + direction * reach;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback bullet(from, to);
        bullet.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as the world did
        btTransform fromPose(btQuaternion::getIdentity(), from),
            toPose(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(fromPose, toPose, &object, &box, pose, bullet);

        // Away from the edges: the entry point lies farther than the margin from the edges of
        // its face, or the ray misses a box grown by the margin too.
        const float margin = box.getMargin() + 0.01f;
        glm::mat3 axes = glm::mat3_cast(rotation);
        auto ours = RayEntersBox(origin, direction, reach, axes, centre, half);
        if (ours) {
            glm::vec3 local = glm::transpose(axes) * (origin + direction * ours->distance - centre);
            glm::vec3 face = glm::abs(glm::transpose(axes) * ours->normal);
            bool nearEdge = false;
            for (int k = 0; k < 3; ++k)
                nearEdge = nearEdge || (face[k] < 0.5f && half[k] - std::abs(local[k]) < margin);
            if (nearEdge) continue;
        } else if (RayEntersBox(origin, direction, reach, axes, centre, half + margin)) {
            continue;
        }
        ++compared;
        ASSERT_EQ(ours.has_value(), bullet.hasHit()) << "ray " << i;
        if (!ours) continue;
        EXPECT_NEAR(ours->distance, bullet.m_closestHitFraction * reach, 2e-3f) << "ray " << i;
        glm::vec3 normal(bullet.m_hitNormalWorld.x(), bullet.m_hitNormalWorld.y(),
                         bullet.m_hitNormalWorld.z());
        EXPECT_GT(glm::dot(ours->normal, glm::normalize(normal)), 0.99f) << "ray " << i;
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
