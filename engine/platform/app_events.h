// AppEvents: the application's pause and quit notifications. The display backend emits a pause
// (true) when the window is minimised or the app goes to the background and a resume (false)
// when it comes back, and the quit notification once before the process ends; the headless
// runner emits quit too. Listeners run synchronously, in order of subscription; remove them
// with Unsubscribe before what they capture is gone. Process-wide, main thread only.
#pragma once

#include <functional>

namespace engine {

class AppEvents {
  public:
    using Id = unsigned long;
    static Id OnPause(std::function<void(bool paused)> listener);
    static Id OnQuit(std::function<void()> listener);
    static void Unsubscribe(Id id);

    static void EmitPause(bool paused);
    static void EmitQuit();
};

}  // namespace engine
