/*
 * Checks the messenger's event table around each BusTest: SetUp reports listeners inherited from
 * earlier tests, TearDown those the test itself left.
 */
#include "support/bus_probe.h"

#include <string>

#include "game/core/messenger_internal.h"

namespace test_support {

using game::MessengerInternal;

::testing::AssertionResult BusIsEmpty() {
    const auto& table = MessengerInternal::eventTable();
    // The table itself must be empty: a message whose listener list is empty still fails, shown as
    // "(empty entry)".
    if (table.empty()) return ::testing::AssertionSuccess();
    std::string held;
    for (const auto& [message, listeners] : table) {
        held += held.empty() ? "" : "; ";
        held += std::string(game::MessageName(message)) + ": " +
                (listeners.empty() ? std::string("(empty entry)")
                                   : std::to_string(listeners.size()) + " listener(s)");
    }
    return ::testing::AssertionFailure() << "the bus still holds listeners: " << held;
}

void ClearBus() {
    MessengerInternal::eventTable().clear();
}

void BusTest::SetUp() {
    // Saved before the check because FAIL returns from SetUp, yet gtest still runs TearDown, which
    // restores this value.
    saved_mode_ = MessengerInternal::DEFAULT_MODE;
    if (::testing::AssertionResult empty = BusIsEmpty(); !empty) {
        ClearBus();
        FAIL() << "an earlier test left listeners behind; " << empty.message();
    }
    MessengerInternal::ResetListenersLeftAtTeardown();
}

void BusTest::TearDown() {
    EXPECT_BUS_EMPTY();
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 0u)
        << "a runtime was torn down while its bus still held listeners";
    // The expectations above are non-fatal, so clearing and restoring happen even after a leak.
    ClearBus();
    MessengerInternal::DEFAULT_MODE = saved_mode_;
}

}  // namespace test_support
