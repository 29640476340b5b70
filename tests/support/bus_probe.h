// Leak checks for the event bus, shared by every test suite. Each world has its own bus; the
// default world's would carry a forgotten subscription into the next test, and a runtime's
// must be empty once its scene is torn down. BusTest checks both around each test.
#pragma once

#include <gtest/gtest.h>

#include "game/core/messenger_mode.h"

namespace test_support {

// Success when the bus holds no listener; otherwise names each message still subscribed with
// its listener count, for example "OnTowerReady: 2 listener(s)".
::testing::AssertionResult BusIsEmpty();

// Drops every subscription (after a leak has been reported, so later tests start clean).
void ClearBus();

// Fixture: the bus must be empty before and after the test; DEFAULT_MODE is restored.
class BusTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    game::MessengerMode saved_mode_ = game::MessengerMode::DONT_REQUIRE_LISTENER;
};

}  // namespace test_support

#define EXPECT_BUS_EMPTY() EXPECT_TRUE(::test_support::BusIsEmpty())
#define ASSERT_BUS_EMPTY() ASSERT_TRUE(::test_support::BusIsEmpty())
