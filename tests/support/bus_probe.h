// Leak checks for the event bus, shared by every test suite. The bus is process-wide, so a
// test that leaves a subscription behind would leak into the next; after a scene is torn
// down the table must be empty. BusTest is a fixture that checks this around each test.
#pragma once

#include <gtest/gtest.h>

#include "game/core/messenger_mode.h"

namespace test_support {

// Success when the bus holds no listener; otherwise names each message still subscribed with
// its listener count and callback type, for example "OnTowerReady: 2 x Callback<Tower*>".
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
