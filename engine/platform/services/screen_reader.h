// ScreenReader: where the game says what just changed on the screen, for players who listen
// rather than look (the page's live region). Without a sink (the window, headless) nothing is
// said. One sink per process, set by the host; main thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

class ScreenReader {
  public:
    using Sink = std::function<void(const std::string&)>;
    // Replaces the sink (null: say nothing).
    static void SetSink(Sink sink);
    static void Say(const std::string& text);
};

}  // namespace engine
