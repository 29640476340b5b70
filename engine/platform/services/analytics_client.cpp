/*
 * Keeps the current world's analytics client and implements the default one, which writes events
 * as JSON lines. Client creates the default when the slot is empty. Send builds the line through
 * ToJson, logs a summary and then appends the line to the file.
 */
#include "engine/platform/services/analytics_client.h"

#include "engine/platform/files/capped_log_file.h"
#include "engine/platform/system/clock.h"
#include "engine/platform/services/jsonl_analytics_client.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A setting: a new world reports to the client of the world around it.
struct InstalledClient {
    static constexpr bool kInherited = true;
    std::shared_ptr<AnalyticsClient> client;
};

std::shared_ptr<AnalyticsClient>& InstalledAnalytics() {
    return World::Current().Get<InstalledClient>().client;
}

}  // namespace

AnalyticsClient& Analytics::Client() {
    auto& client = InstalledAnalytics();
    if (!client) client = std::make_shared<JsonlAnalyticsClient>();
    return *client;
}

void Analytics::SetClient(std::unique_ptr<AnalyticsClient> client) {
    // Null leaves the slot empty, so the next Client call makes a new default.
    InstalledAnalytics() = std::move(client);
}

// Absent fields are left out rather than written as null: an event with only level 3 gives event,
// level and time.
Json JsonlAnalyticsClient::ToJson(const AnalyticsEvent& event) {
    Json line;
    line["event"] = event.event;
    if (event.level) line["level"] = *event.level;
    if (event.attempt) line["attempt"] = *event.attempt;
    if (event.missionType) line["mission_type"] = *event.missionType;
    if (event.missionName) line["mission_name"] = *event.missionName;
    line["time"] = Clock::Iso8601(Clock::Now());
    return line;
}

// The summary is logged before the file is tried, so the event shows in the log even when nothing
// can be written. It leaves out the mission fields.
void JsonlAnalyticsClient::Send(const AnalyticsEvent& event) {
    Json line = ToJson(event);
    std::string summary = "analytics: " + event.event;
    if (event.level) summary += " level " + std::to_string(*event.level);
    if (event.attempt) summary += " attempt " + std::to_string(*event.attempt);
    Log::Info(summary);

    if (PersistentData::Unwritable()) return;  // the start said so, once
    std::string error;
    // A failed append loses this event; it is not kept for another try.
    if (!AppendCappedLine(PersistentData::Folder() / kFileName, line.dump(), CappedLogLimits{},
                          &error))
        Log::Error("analytics line dropped: " + error);
}

}  // namespace engine
