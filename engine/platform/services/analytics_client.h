// AnalyticsClient: the outside analytics service behind a small interface, and the one client
// the process sends to (Analytics::Client). Unless one is installed, the default is a
// JsonlAnalyticsClient; tests install a recording client. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// One event as the game reports it; the client stamps the time.
struct AnalyticsEvent {
    std::string event;         // "game_start", "level_start", ...
    std::optional<int> level;  // absent for events without a level
    std::optional<int> attempt;
    std::optional<std::string> missionType;
    std::optional<std::string> missionName;
};

class AnalyticsClient {
  public:
    virtual ~AnalyticsClient() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
    // Hides the client's on-screen debug panel; clients without one do nothing.
    virtual void HideDebugPanel() {}
};

class Analytics {
  public:
    // The installed client, or the default one, made on first use.
    static AnalyticsClient& Client();
    // Installs `client` (null restores the default).
    static void SetClient(std::unique_ptr<AnalyticsClient> client);
};

}  // namespace engine
