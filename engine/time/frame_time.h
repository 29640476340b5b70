// FrameTime: the clocks of one frame, in seconds. Scaled time follows timeScale; unscaled
// time ignores it (delayed calls and real-time timers run on it). Both are simulated: they
// advance by the step the Runtime is given, never by reading a wall clock.
#pragma once

namespace engine {

struct FrameTime {
    float time = 0.0f;
    float deltaTime = 0.0f;
    float unscaledTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
};

}  // namespace engine
