/*
 * Checks how components are found by type, through a small family of test components and two
 * unrelated look-alikes. Scene objects are filled in a known order and then queried by exact type,
 * by base type and across the whole scene. The expected pointers therefore depend on the order in
 * which objects and components were added. The last test asks the type ids and names directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/platform/system/type_id.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace lookup_test {

// Naming itself as TypeIdBase is what lets a lookup for Shape accept the subclasses, which inherit
// the alias.
class Shape : public engine::Component {
  public:
    using TypeIdBase = Shape;
};
class Box : public Shape {};
class Ball : public Shape {};
// Same layout as each other: only their ids tell them apart.
class Left : public engine::Component {
  public:
    int value = 0;
};
class Right : public engine::Component {
  public:
    int value = 0;
};
template <class T>
struct Holder {
    struct Inner {};
};

}  // namespace lookup_test

namespace {

using namespace lookup_test;
using engine::GameObject;

// Its qualified name contains the unnamed namespace, which the short name must drop as well.
struct Anonymous {};

class ComponentLookupTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
};

TEST_F(ComponentLookupTest, ABaseThatDeclaresItselfFindsItsSubclassesAndNothingElse) {
    GameObject* go = scene.CreateGameObject("go");
    auto* left = go->AddComponent<Left>();
    auto* box = go->AddComponent<Box>();
    GameObject* child = scene.CreateGameObject("child", go->transform());
    auto* ball = child->AddComponent<Ball>();
    auto* shape = child->AddComponent<Shape>();

    EXPECT_EQ(go->GetComponent<Shape>(), box);
    EXPECT_EQ(go->GetComponent<Box>(), box);
    EXPECT_EQ(go->GetComponent<Ball>(), nullptr);
    EXPECT_EQ(go->GetComponent<Left>(), left);
    EXPECT_EQ(go->GetComponent<Right>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Component>(), go->transform());
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
    EXPECT_EQ(child->GetComponent<Box>(), nullptr);
    // Ball was added before the plain Shape, and the first match wins even when a later one is
    // exact.
    EXPECT_EQ(child->GetComponent<Shape>(), ball);
    EXPECT_EQ(scene.FindObjectOfType<Ball>(), ball);
    EXPECT_EQ(scene.FindObjectOfType<Shape>(), box);
    EXPECT_EQ(box->As<Ball>(), nullptr);
    EXPECT_EQ(static_cast<engine::Component*>(ball)->As<Shape>(), ball);

    std::vector<Shape*> shapes;
    // The object's own matches come first, then the child's in the order they were added; Left is
    // passed over.
    go->GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{box, ball, shape}));

    // A destroyed subclass is no longer found through its base.
    scene.Destroy(box);
    EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
}

TEST_F(ComponentLookupTest, FindObjectOfTypePassesOverDisabledInactiveAndDestroyedOnes) {
    // The three unusable objects are created before the live one, so a search that failed to skip
    // any of them would return it instead of `ball`.
    GameObject* hidden = scene.CreateGameObject("hidden");
    hidden->AddComponent<Box>();
    hidden->SetActive(false);
    GameObject* off = scene.CreateGameObject("off");
    off->AddComponent<Ball>()->SetEnabled(false);
    GameObject* gone = scene.CreateGameObject("gone");
    scene.Destroy(gone->AddComponent<Box>());
    GameObject* live = scene.CreateGameObject("live");
    auto* left = live->AddComponent<Left>();
    auto* ball = live->AddComponent<Ball>();

    EXPECT_EQ(scene.FindObjectOfType<Shape>(), ball);
    // One Box sits on an inactive object and the other is destroyed, so none is left to find.
    EXPECT_EQ(scene.FindObjectOfType<Box>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Left>(), left);
    EXPECT_EQ(scene.FindObjectOfType<Right>(), nullptr);
    // GetComponent asks only whether it is being destroyed.
    EXPECT_NE(hidden->GetComponent<Box>(), nullptr);
    EXPECT_NE(off->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(gone->GetComponent<Box>(), nullptr);
}

TEST(TypeIdTest, IdsAreOnePerTypeAndNamesLoseTheirNamespaces) {
    EXPECT_EQ(engine::TypeIdOf<Box>(), engine::TypeIdOf<const Box>());
    EXPECT_NE(engine::TypeIdOf<Left>(), engine::TypeIdOf<Right>());
    // The type itself goes first and the possible base second; swapping them gives false, as do
    // two siblings.
    EXPECT_TRUE(engine::IsTypeOrBase(engine::TypeIdOf<Box>(), engine::TypeIdOf<Shape>()));
    EXPECT_FALSE(engine::IsTypeOrBase(engine::TypeIdOf<Shape>(), engine::TypeIdOf<Box>()));
    EXPECT_FALSE(engine::IsTypeOrBase(engine::TypeIdOf<Box>(), engine::TypeIdOf<Ball>()));

    EXPECT_EQ(engine::TypeNameOf<Box>(), "Box");
    EXPECT_EQ(engine::TypeNameOf<Anonymous>(), "Anonymous");
    EXPECT_EQ(engine::TypeNameOf<Holder<int>::Inner>(), "Inner");
    EXPECT_EQ(engine::TypeNameOf<int>(), "int");
    // A template keeps its arguments as the compiler spells them.
    EXPECT_EQ(engine::TypeNameOf<Holder<Box>>().substr(0, 7), "Holder<");
}

}  // namespace
