// The ray-versus-box entry the world's ray casts are built on: faces entered on each axis and
// from either side, rotated boxes, rays that start inside, graze, fall short or point away.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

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
    ::testing::Values(
        BoxCase{"frontFace", {0, 0, 0}, {0, 0, 1}, 100, kNone, true, 7, {0, 0, -1}},
        BoxCase{"backFace", {0, 0, 20}, {0, 0, -1}, 100, kNone, true, 7, {0, 0, 1}},
        BoxCase{"sideFace", {-5, 1, 10}, {1, 0, 0}, 100, kNone, true, 4, {-1, 0, 0}},
        BoxCase{"topFace", {0.5f, 9, 11}, {0, -1, 0}, 100, kNone, true, 7, {0, 1, 0}},
        BoxCase{"slantedEntersLaterSlab", {0, 0, 0}, {0, 1, 5}, 100, kNone, true,
                7 * std::sqrt(26.0f) / 5, {0, 0, -1}},
        BoxCase{"rotatedBox", {0, 0, 10 - 5}, {0, 0, 1}, 100, kTilted, true, 5 - std::sqrt(2.0f),
                glm::normalize(glm::vec3(1, 0, -1))},
        BoxCase{"rotatedAlongDiagonal", {-10 / std::sqrt(2.0f), 0, 10 - 10 / std::sqrt(2.0f)},
                {1, 0, 1}, 100, glm::angleAxis(float(-M_PI / 4), glm::vec3(0, 1, 0)), true,
                9, glm::normalize(glm::vec3(-1, 0, -1))},
        BoxCase{"startsInside", {0, 0, 10}, {0, 0, 1}, 100, kNone, false, 0, {}},
        BoxCase{"pointsAway", {0, 0, 0}, {0, 0, -1}, 100, kNone, false, 0, {}},
        BoxCase{"passesBeside", {1.5f, 0, 0}, {0, 0, 1}, 100, kNone, false, 0, {}},
        BoxCase{"grazesTheSideFace", {1, 0, 0}, {0, 0, 1}, 100, kNone, false, 0, {}},
        BoxCase{"missesTheCorner", {0, 0, 0}, {1.2f, 0, 7}, 100, kNone, false, 0, {}},
        BoxCase{"shortOfTheBox", {0, 0, 0}, {0, 0, 1}, 6.9f, kNone, false, 0, {}},
        BoxCase{"reachEndsOnTheFace", {0, 0, 0}, {0, 0, 1}, 7, kNone, false, 0, {}},
        BoxCase{"justReaches", {0, 0, 0}, {0, 0, 1}, 7.01f, kNone, true, 7, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
