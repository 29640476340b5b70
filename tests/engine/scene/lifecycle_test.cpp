/*
 * Drives a real Runtime step by step to check the order of component callbacks, delayed freeing,
 * reparenting and the timing of routines. Test components log what happens to them, and the tests
 * compare that log with the sequence expected. The scene functions take no runtime argument, so
 * each fixture owns a Runtime that exists before the test body creates objects. Destroy works in
 * two stages: the object leaves play at once, while OnDestroy and the freeing wait for the next
 * Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// One log for all recorders and both fixtures, so calls of different components keep their order;
// it outlives a test, so each SetUp must clear it.
std::vector<std::string> g_calls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

  protected:
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

  private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    Runtime runtime;
};

TEST_F(LifecycleTest, CallsComeInEngineOrderAcrossFrames) {
    GameObject* go = engine::CreateGameObject("thing");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent; Start waits for the first Step and comes just
    // before the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.Update"}));
    g_calls.clear();
    go->SetActive(false);
    runtime.Step();
    go->SetActive(true);
    engine::Destroy(go);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable"}));
    runtime.Step();
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = engine::CreateGameObject("sleeper");
    go->SetActive(false);
    go->AddComponent<Recorder>("s");
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesOutOfPlayAtOnceAndFreesAtFrameEnd) {
    GameObject* parent = engine::CreateGameObject("parent");
    GameObject* child = engine::CreateGameObject("child", parent->transform());
    Recorder* recorder = child->AddComponent<Recorder>("c");
    Ref<GameObject> parent_ref(parent);
    Ref<Recorder> recorder_ref(recorder);
    runtime.Step();
    g_calls.clear();

    engine::Destroy(parent);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    // A Ref tells destroyed and freed apart: IsGone() is already true while get() still returns
    // the object.
    EXPECT_TRUE(recorder_ref.IsGone());
    EXPECT_NE(recorder_ref.get(), nullptr) << "still allocated until the frame ends";

    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}))
        << "destroyed objects get no Update";
    EXPECT_EQ(parent_ref.get(), nullptr);
    EXPECT_EQ(recorder_ref.get(), nullptr);
    EXPECT_TRUE(runtime.scene().objects().empty());
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOrLocalPose) {
    GameObject* a = engine::CreateGameObject("a");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    GameObject* b = engine::CreateGameObject("b");
    b->transform()->SetPosition({1, 2, 3});

    b->transform()->SetParent(a->transform(), true);
    glm::vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);

    // Detaching with the pose kept makes the local pose equal the world pose (1,2,3) again, which
    // the second call then leaves as it is under a.
    b->transform()->SetParent(nullptr, true);
    b->transform()->SetParent(a->transform(), false);
    p = b->transform()->position();  // local (1,2,3) under a: rotated, scaled, moved
    // Scaling by 2 gives (2,4,6), the quarter turn about y makes that (6,4,-2), and a's position
    // moves it to (16,4,-2).
    EXPECT_NEAR(p.x, 10 + 2 * 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);
}

class Stepper : public Component {
  public:
    std::vector<long> frames;
    engine::Routine Run() {
        frames.push_back(Runtime::Current()->time().frameCount);
        co_await engine::NextFrame{};
        frames.push_back(Runtime::Current()->time().frameCount);
        co_await engine::WaitSeconds{0.5f};
        frames.push_back(Runtime::Current()->time().frameCount);
    }
};

TEST_F(LifecycleTest, RoutineRunsAtOnceThenOneFrameLaterThenAfterItsWait) {
    Stepper* s = engine::CreateGameObject("s")->AddComponent<Stepper>();
    engine::StartRoutine(s, s->Run());
    // StartRoutine runs the body up to its first co_await before it returns, so frame 0 is logged
    // without a Step.
    EXPECT_EQ(s->frames, (std::vector<long>{0}));
    runtime.Step(0.1f);
    EXPECT_EQ(s->frames, (std::vector<long>{0, 1}));
    // The wait of 0.5 begins in frame 1; frames 2 to 5 bring 0.4 of it, and frame 6 completes it.
    runtime.StepFrames(4, 0.1f);
    EXPECT_EQ(s->frames.size(), 2u);
    runtime.Step(0.1f);
    EXPECT_EQ(s->frames, (std::vector<long>{0, 1, 6}));
}

TEST_F(LifecycleTest, RoutineOfDestroyedOwnerNeverResumes) {
    Stepper* s = engine::CreateGameObject("s")->AddComponent<Stepper>();
    engine::StartRoutine(s, s->Run());
    engine::Destroy(s->gameObject());
    runtime.StepFrames(3);
    EXPECT_EQ(runtime.routines().count(), 0u);
}

}  // namespace

namespace {

using engine::Runtime;

// Objects and components that arrive while their parent or object is on its way out go
// with it: nothing the frame loop keeps may point at what the frame's end frees.
class LateArrivalsTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    Runtime runtime;
};

TEST_F(LateArrivalsTest, ComponentAddedToADestroyedObjectIsNeverCalled) {
    engine::GameObject* go = engine::CreateGameObject("doomed");
    engine::Destroy(go);
    // The pointer may still be used here, since the object is freed only when the frame ends.
    go->AddComponent<Recorder>("late");
    runtime.StepFrames(2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LateArrivalsTest, ChildOfADestroyedParentGoesWithIt) {
    engine::GameObject* parent = engine::CreateGameObject("parent");
    engine::GameObject* moved = engine::CreateGameObject("moved");
    engine::Destroy(parent);
    // Two ways in: one object is created under the destroyed parent, the other is moved there.
    // Both must be freed in the same Step.
    engine::Ref<engine::GameObject> born(engine::CreateGameObject("born", parent->transform()));
    engine::Ref<engine::GameObject> adopted(moved);
    moved->transform()->SetParent(parent->transform());
    runtime.Step();
    EXPECT_EQ(born.get(), nullptr);
    EXPECT_EQ(adopted.get(), nullptr);
}

class Spawner : public engine::Component {
  protected:
    void OnDisable() override { engine::CreateGameObject("spawned in teardown"); }
};

TEST_F(LateArrivalsTest, TeardownSurvivesHandlersThatCreateObjects) {
    {
        // The end of this block destroys local with eight spawners in play, so handlers can add
        // objects while teardown goes through them.
        Runtime local;
        for (int i = 0; i < 8; ++i) engine::CreateGameObject("s")->AddComponent<Spawner>();
    }
    SUCCEED() << "no use of a stale object list (the sanitizer build checks it)";
}

class SelfStopper : public engine::Component {
  public:
    int steps = 0;
    engine::Routine Run() {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
        // Stops the very routine that is running, so its coroutine frame must stay valid until the
        // next co_await suspends it; the third count is never reached.
        Runtime::Current()->routines().StopAll(this);
        co_await engine::NextFrame{};
        ++steps;
    }
    // The flag chooses where the error surfaces: in the StartRoutine call or in the Step that
    // resumes the routine.
    engine::Routine Throw(bool atOnce) {
        if (atOnce) throw std::runtime_error("at once");
        co_await engine::NextFrame{};
        throw std::runtime_error("later");
    }
};

TEST_F(LateArrivalsTest, RoutineMayStopItselfAndErrorsLeaveWhereTheStepRan) {
    auto* s = engine::CreateGameObject("s")->AddComponent<SelfStopper>();
    engine::StartRoutine(s, s->Run());
    runtime.StepFrames(3);
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(runtime.routines().count(), 0u);

    EXPECT_THROW(engine::StartRoutine(s, s->Throw(true)), std::runtime_error);
    engine::StartRoutine(s, s->Throw(false));
    EXPECT_THROW(runtime.Step(), std::runtime_error);
    // A routine that threw is removed, so no later Step resumes it.
    EXPECT_EQ(runtime.routines().count(), 0u);
}

}  // namespace
