// The SDL audio backend on SDL's dummy driver (no sound card needed): it opens a device, counts
// it, follows the application's pause, and leaves neither the subsystem nor a handler behind.
#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/events/app_events.h"

namespace {

TEST(SdlAudioTest, OpensCountsFollowsThePauseAndCleansUp) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int opened = engine::SdlAudioBackend::DevicesOpened();
    const int handlers = engine::AppEvents::HandlerCount();
    std::string why;
    auto backend = engine::SdlAudioBackend::Open(&why);
    if (driver)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << why;
    EXPECT_EQ(engine::SdlAudioBackend::DevicesOpened(), opened + 1);
    EXPECT_EQ(engine::AppEvents::HandlerCount(), handlers + 1);
    EXPECT_TRUE(backend->Playing());
    engine::AppEvents::EmitPause(true);
    EXPECT_FALSE(backend->Playing());
    engine::AppEvents::EmitPause(false);
    EXPECT_TRUE(backend->Playing());
    backend.reset();
    EXPECT_EQ(engine::AppEvents::HandlerCount(), handlers);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
