// AppEvents: the application's pause and quit notifications. The platform backend (SDL window,
// web page, headless runner) emits them; components register handlers and remove them by the
// id they got, at the latest when they go away. Each world keeps its own handlers (the backend
// emits into the current runtime's). Handlers run on the main thread, in order of registration; one added during an emit waits for the next, one removed is not called again.
#pragma once

#include <functional>

namespace engine {

class AppEvents {
  public:
    using Id = unsigned long;

    // true: the application goes to the background; false: it is back.
    static Id OnPause(std::function<void(bool)> handler);
    // The application is about to quit (the scene is still intact).
    static Id OnQuit(std::function<void()> handler);
    // Removes a handler of either kind; unknown ids (0 included) are ignored.
    static void Remove(Id id);

    static void EmitPause(bool paused);
    static void EmitQuit();

    // Registered handlers of both kinds (tests check that nothing is left behind).
    static int HandlerCount();
};

}  // namespace engine
