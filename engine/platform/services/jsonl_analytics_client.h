// JsonlAnalyticsClient: the default analytics client. It appends one JSON object per event, one
// line each, to "analytics.jsonl" in the persistent data folder, with the fields event, level,
// attempt, mission_type, mission_name (those the event carries) and time (ISO 8601, local), and
// logs one info line per event. The file is capped and rotated to "analytics.jsonl.1", and gives
// way to the save on a nearly full disk (AppendCappedLine); a line that cannot be written is
// logged as an error.
#pragma once

#include "engine/platform/records/json.h"
#include "engine/platform/services/analytics_client.h"

namespace engine {

class JsonlAnalyticsClient : public AnalyticsClient {
  public:
    void Send(const AnalyticsEvent& event) override;

    static constexpr const char* kFileName = "analytics.jsonl";
    // The line's object, with the clock's current time.
    static Json ToJson(const AnalyticsEvent& event);
};

}  // namespace engine
