// After a scene is torn down the bus holds nothing: components subscribe in OnEnable and
// unsubscribe in OnDisable, and tearing a Runtime down disables everything still in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/bus.h"
#include "support/bus_probe.h"

namespace {

using game::Bus;
using game::MakeCallback;
using game::Message;

// Every AddListener in OnEnable has a RemoveListener in OnDisable built from the same receiver and
// method. If the two lists drift apart, an entry stays on the bus and the empty checks below fail.
class Listener : public engine::Component {
  public:
    int locks = 0;
    int hides = 0;
    void LockInput(bool locked) { locks += locked ? 1 : 0; }
    void OnHideDices() { ++hides; }

  protected:
    void OnEnable() override {
        Bus<Message::LockInput>::AddListener(MakeCallback(this, &Listener::LockInput));
        Bus<Message::OnHideDices>::AddListener(MakeCallback(this, &Listener::OnHideDices));
    }
    void OnDisable() override {
        Bus<Message::LockInput>::RemoveListener(MakeCallback(this, &Listener::LockInput));
        Bus<Message::OnHideDices>::RemoveListener(MakeCallback(this, &Listener::OnHideDices));
    }
};

using BusTeardownTest = test_support::BusTest;

TEST_F(BusTeardownTest, SubscriptionsFollowActivityAndEndWithTheScene) {
    {
        engine::Runtime runtime;
        engine::GameObject* parent = engine::CreateGameObject("parent");
        engine::GameObject* child = engine::CreateGameObject("child", parent->transform());
        Listener* first = parent->AddComponent<Listener>();
        Listener* second = child->AddComponent<Listener>();
        runtime.Step();
        Bus<Message::LockInput>::Broadcast(true);
        // One broadcast of true reaches two listeners and each adds 1, so the sum is 2; a payload
        // of false would add 0.
        EXPECT_EQ(first->locks + second->locks, 2);

        // Only the parent is switched off, yet the child's component has to unsubscribe too, since
        // a child is inactive under an inactive parent.
        parent->SetActive(false);
        EXPECT_BUS_EMPTY() << "inactive components hear nothing";
        parent->SetActive(true);
        EXPECT_FALSE(test_support::BusIsEmpty());
        // Two components with two messages each: 2 * 2 = 4.
        EXPECT_EQ(game::MessengerInternal::ListenerCount(), 4u);
        EXPECT_EQ(std::string(test_support::BusIsEmpty().message()),
                  "the bus still holds listeners: LockInput: 2 listener(s); "
                  "OnHideDices: 2 listener(s)");
        runtime.Step();
    }
    // Both components were still enabled when the runtime left its scope, so the bus is empty only
    // if the teardown itself ran their OnDisable.
    EXPECT_BUS_EMPTY();
}

}  // namespace
