// The refusal shake of a block: four moves relative to its floor along the block's own right
// axis, ending at rest; a second refusal snaps the first to rest and starts again; each plays
// the failure haptic.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/level/block.h"
#include "game/rules/rules_world.h"

namespace {

constexpr float kShakeStep = 0.005f;

class WrongInputAnimTest : public test_support::RulesWorld {
  protected:
    void Run(float seconds) { runtime->Advance(seconds, kShakeStep); }
};

struct ShakeCase {
    const char* name;
    int floor;
    glm::vec3 axis;  // the first jerk's direction, in the floor's frame
};

TEST_F(WrongInputAnimTest, FourMovesAlongTheRightAxisBackToRest) {
    const ShakeCase cases[] = {
        {"_X block, floor 0", 0, {1, 0, 0}},
        {"_Z block, floor 1: a quarter turn, so its right axis is -z", 1, {0, 0, -1}},
    };
    BuildTower(Level(2));
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::Block* block = BlockAt(c.floor, 2);
        glm::vec3 r = block->transform()->localPosition();
        EXPECT_NEAR(glm::distance(block->transform()->right(), c.axis), 0.0f, 1e-5f);
        int failuresBefore = haptics.counts->failures;
        block->WrongInputAnim();
        EXPECT_EQ(haptics.counts->failures, failuresBefore + 1);

        // Ends of the steps: 0.05 s, +0.1 s, +0.075 s, +0.05 s.
        const std::pair<float, float> ends[] = {
            {0.05f, 0.2f}, {0.1f, -0.14f}, {0.075f, 0.08f}, {0.05f, 0.0f}};
        for (auto [duration, offset] : ends) {
            Run(duration);
            EXPECT_NEAR(glm::distance(block->transform()->localPosition(), r + offset * c.axis),
                        0.0f, 1e-3f)
                << "offset " << offset;
        }
        EXPECT_FALSE(block->wrongInputSeq.IsActive()) << "the shake lasts 0.275 s";
    }
}

TEST_F(WrongInputAnimTest, SecondRefusalSnapsTheFirstToRestAndStartsAFullShake) {
    BuildTower(Level(1));
    game::Block* block = BlockAt(0, 0);
    glm::vec3 r = block->transform()->localPosition();
    block->WrongInputAnim();
    Run(0.1f);  // inside the second move
    ASSERT_GT(glm::distance(block->transform()->localPosition(), r), 0.01f);

    block->WrongInputAnim();
    EXPECT_NEAR(glm::distance(block->transform()->localPosition(), r), 0.0f, 1e-6f)
        << "the first shake jumped to its end, the rest position";
    EXPECT_EQ(haptics.counts->failures, 2);
    Run(0.05f);
    EXPECT_NEAR(glm::distance(block->transform()->localPosition(), r + glm::vec3(0.2f, 0, 0)), 0.0f,
                1e-3f)
        << "the new shake starts from rest, not from where the first one was";
    Run(0.225f - kShakeStep);
    EXPECT_TRUE(block->wrongInputSeq.IsActive()) << "a full 0.275 s again";
    Run(2 * kShakeStep);
    EXPECT_FALSE(block->wrongInputSeq.IsActive());
    EXPECT_NEAR(glm::distance(block->transform()->localPosition(), r), 0.0f, 1e-6f);
}

}  // namespace
