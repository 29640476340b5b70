// World poses and activeInHierarchy are cached: each change below must reach a value read
// (and so cached) just before it, down a three-level chain.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::GameObject;

class HierarchyCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = engine::CreateGameObject("root");
        middle = engine::CreateGameObject("middle", root->transform());
        leaf = engine::CreateGameObject("leaf", middle->transform());
        leaf->transform()->SetLocalPosition({1, 0, 0});
    }
    glm::vec3 LeafPosition() const { return leaf->transform()->position(); }
    engine::Runtime runtime;
    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
};

TEST_F(HierarchyCacheTest, EveryPoseChangeReachesTheCachedWorldPose) {
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(LeafPosition(), {1, 0, 0}));
    root->transform()->SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(near(LeafPosition(), {1, 5, 0}));
    middle->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_TRUE(near(LeafPosition(), {0, 6, 0}));
    root->transform()->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(near(LeafPosition(), {0, 7, 0}));
    EXPECT_TRUE(near(leaf->transform()->lossyScale(), {2, 2, 2}));
    middle->transform()->SetPosition({10, 0, 0});  // a world setter
    EXPECT_TRUE(near(LeafPosition(), {10, 2, 0}));
    EXPECT_TRUE(near(leaf->transform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0}));
    // Re-parented without keeping the pose: the local pose now counts from the new parent.
    leaf->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(near(LeafPosition(), {1, 0, 0}));
    leaf->transform()->SetParent(middle->transform(), false);
    EXPECT_TRUE(near(LeafPosition(), {10, 2, 0}));
    // Kept pose: the world pose holds and the next parent move carries it.
    leaf->transform()->SetParent(root->transform(), true);
    EXPECT_TRUE(near(LeafPosition(), {10, 2, 0}));
    root->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(near(LeafPosition(), {10, -3, 0}));
}

TEST_F(HierarchyCacheTest, EveryActivationChangeReachesTheCachedFlag) {
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    GameObject* off = engine::CreateGameObject("off");
    off->SetActive(false);
    EXPECT_TRUE(middle->activeInHierarchy());
    middle->transform()->SetParent(off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    middle->transform()->SetParent(root->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());

    runtime.scene().Destroy(middle);  // out of play at once, freed at the frame's end
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(root->activeInHierarchy());
}

}  // namespace
