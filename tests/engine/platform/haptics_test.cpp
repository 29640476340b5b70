// The haptics facade plays on the installed backend and falls back to silence; the SDL backend
// is harmless on a machine without a vibration device.
#include "engine/platform/system/haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backends/sdl/sdl_haptics.h"
#include "support/counting_haptics.h"

namespace {

using engine::Haptics;

TEST(HapticsTest, PlaysOnTheInstalledBackendUntilItIsRemoved) {
    // The facade takes ownership of the backend, so the test keeps its own share of the counts and
    // can still read them after the backend is replaced.
    auto counts = std::make_shared<test_support::HapticCounts>();
    Haptics::SetBackend(std::make_unique<test_support::CountingHaptics>(counts));
    Haptics::LightTap();
    Haptics::LightTap();
    Haptics::Failure();
    EXPECT_EQ(counts->lightTaps, 2);
    EXPECT_EQ(counts->failures, 1);

    Haptics::SetBackend(nullptr);
    Haptics::LightTap();
    Haptics::Failure();
    EXPECT_EQ(counts->lightTaps, 2) << "the silent backend took over";
    EXPECT_EQ(counts->failures, 1);
}

TEST(HapticsTest, SwitchedOffPlaysNothingUntilSwitchedOnAgain) {
    auto counts = std::make_shared<test_support::HapticCounts>();
    Haptics::SetBackend(std::make_unique<test_support::CountingHaptics>(counts));
    Haptics::SetEnabled(false);
    Haptics::LightTap();
    Haptics::Failure();
    EXPECT_EQ(counts->lightTaps + counts->failures, 0);
    // The switch and the backend belong to the facade and outlive this test, so both are put back
    // before it ends. The single failure counted afterwards also shows that the calls made while
    // off were dropped, not saved up.
    Haptics::SetEnabled(true);
    Haptics::Failure();
    EXPECT_EQ(counts->failures, 1);
    Haptics::SetBackend(nullptr);
}

TEST(HapticsTest, SdlBackendWithoutADeviceIsSilent) {
    engine::SdlHapticsBackend backend;
    backend.LightTap();
    backend.Failure();
    // The taps above only have to return. The device is checked just where SDL reports none, so a
    // machine with one passes too, and SDL is asked for a count only once its haptic part is
    // running.
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 || SDL_NumHaptics() == 0) {
        EXPECT_FALSE(backend.HasDevice());
    }
}

}  // namespace
