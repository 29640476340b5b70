// Each runtime owns its world: objects, bus subscriptions, single instances and random draws of
// one never show in another, whether they live one after the other, nested for the length of a
// call, or side by side and stepped in turns.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/events/pointer_events.h"
#include "engine/platform/system/random.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/bus.h"
#include "game/core/messenger_internal.h"
#include "game/core/singleton_behaviour.h"
#include "support/bus_probe.h"

namespace {

using game::Bus;
using game::MakeCallback;
using game::Message;
using game::MessengerInternal;

class Hearer : public engine::Component {
  public:
    int heard = 0;
    int updates = 0;
    void OnCombo(int) { ++heard; }

  protected:
    void OnEnable() override {
        Bus<Message::OnCombo>::AddListener(MakeCallback(this, &Hearer::OnCombo));
    }
    void OnDisable() override {
        Bus<Message::OnCombo>::RemoveListener(MakeCallback(this, &Hearer::OnCombo));
    }
    void Update() override { ++updates; }
};

class Only : public game::SingletonBehaviour<Only> {};

std::vector<int> Draws(int n) {
    std::vector<int> draws;
    for (int i = 0; i < n; ++i) draws.push_back(engine::Random::Range(0, 1 << 30));
    return draws;
}

// What a world holds after Populate: one named object that hears OnCombo, its single
// instance, and a seeded generator that has made three draws.
struct Populated {
    Hearer* hearer = nullptr;
    Only* only = nullptr;
};

Populated Populate(const char* name) {
    Populated p;
    p.hearer = engine::CreateGameObject(name)->AddComponent<Hearer>();
    p.only = &Only::instance();
    engine::Random::InitState(7);
    Draws(3);
    return p;
}

using WorldIsolationTest = test_support::BusTest;

TEST_F(WorldIsolationTest, RuntimesOneAfterTheOtherShareNothing) {
    std::vector<int> firstDraws;
    {
        engine::Runtime first;
        Populate("first");
        firstDraws = Draws(3);
        engine::Screen::SetSize(100, 200);
        engine::PointerEvents::Push({});
    }
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 0u);

    engine::Runtime second;
    EXPECT_EQ(engine::Scene::Active()->Find("first"), nullptr);
    EXPECT_EQ(MessengerInternal::ListenerCount(), 0u);
    EXPECT_EQ(engine::Scene::Active()->FindObjectOfType<Only>(), nullptr);
    Only& only = Only::instance();  // made here, not the first runtime's freed one
    EXPECT_EQ(engine::Scene::Active()->FindObjectOfType<Only>(), &only);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_TRUE(engine::PointerEvents::Empty());

    engine::Random::InitState(7);
    Draws(3);
    EXPECT_EQ(Draws(3), firstDraws) << "the same seed gives the same draws in a fresh world";
}

TEST_F(WorldIsolationTest, ANestedRuntimeSeesNothingOfTheOuterAndLeavesItAsItWas) {
    engine::Runtime outer;
    Populated o = Populate("outer");

    std::vector<int> expected;
    {
        engine::Runtime reference;  // the outer generator's next draws, undisturbed
        engine::Random::InitState(7);
        Draws(3);
        expected = Draws(3);
    }

    [&] {
        engine::Runtime inner;
        EXPECT_EQ(engine::Scene::Active()->Find("outer"), nullptr);
        EXPECT_EQ(MessengerInternal::ListenerCount(), 0u);
        EXPECT_NE(&Only::instance(), o.only);
        Populated i = Populate("inner");
        Bus<Message::OnCombo>::Broadcast(1);
        EXPECT_EQ(i.hearer->heard, 1);
        Draws(50);
    }();
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 0u);

    EXPECT_EQ(engine::Scene::Active()->Find("inner"), nullptr);
    EXPECT_EQ(o.hearer->heard, 0) << "the inner broadcast stayed in the inner world";
    EXPECT_EQ(&Only::instance(), o.only);
    EXPECT_EQ(MessengerInternal::ListenerCount(), 1u);
    EXPECT_EQ(Draws(3), expected) << "the inner world drew from its own generator";
}

TEST_F(WorldIsolationTest, RuntimesSideBySideStepInTheirOwnWorld) {
    engine::Runtime a;
    Hearer* inA = engine::CreateGameObject("a")->AddComponent<Hearer>();
    engine::Runtime b;  // current from here on
    Hearer* inB = engine::CreateGameObject("b")->AddComponent<Hearer>();

    a.Step();
    EXPECT_EQ(inA->updates, 1);
    EXPECT_EQ(inB->updates, 0);
    EXPECT_EQ(engine::Runtime::Current(), &b) << "stepping another runtime restores the current";
    {
        engine::Runtime::Scope inside(a);
        Bus<Message::OnCombo>::Broadcast(1);
        EXPECT_NE(engine::Scene::Active()->Find("a"), nullptr);
    }
    EXPECT_EQ(inA->heard, 1);
    EXPECT_EQ(inB->heard, 0);
}

}  // namespace
