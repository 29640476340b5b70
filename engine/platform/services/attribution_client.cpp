/*
 * Holds the current world's attribution client and a default that only records and logs. Each
 * recorded call is stored by name first and then described through Line, which alone decides
 * whether text reaches the log. Silence therefore affects the log but not the list of calls.
 */
#include "engine/platform/services/attribution_client.h"

#include "engine/platform/system/log.h"
#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A setting: a new world starts the client of the world around it.
struct InstalledAttributionClient {
    static constexpr bool kInherited = true;
    std::shared_ptr<AttributionClient> client;
};

std::shared_ptr<AttributionClient>& InstalledAttribution() {
    return World::Current().Get<InstalledAttributionClient>().client;
}

}  // namespace

// The default is made only when the slot is empty, so a client installed before first use means
// none is created.
AttributionClient& Attribution::Client() {
    auto& client = InstalledAttribution();
    if (!client) client = std::make_shared<LoggingAttributionClient>();
    return *client;
}

void Attribution::SetClient(std::unique_ptr<AttributionClient> client) {
    InstalledAttribution() = std::move(client);
}

void LoggingAttributionClient::Line(const std::string& text) const {
    // Both conditions are needed: with Suppress set but not allowed by CreateConfig, lines are
    // still written. Other levels filter nothing.
    if (allowSuppress_ && level_ == AttributionLogLevel::Suppress) return;
    Log::Info("attribution: " + text);
}

void LoggingAttributionClient::CreateConfig(const std::string& appToken,
                                            AttributionEnvironment environment,
                                            bool allowSuppressLogLevel) {
    calls_.push_back("CreateConfig");
    // Stored before Line runs, so if the level is already Suppress, allowing it silences this
    // call's own line too. The level itself is kept from before.
    allowSuppress_ = allowSuppressLogLevel;
    Line("configuration for an app token of " + std::to_string(appToken.size()) + " characters, " +
         (environment == AttributionEnvironment::Production ? "production" : "sandbox"));
}

void LoggingAttributionClient::SetLogLevel(AttributionLogLevel level) {
    calls_.push_back("SetLogLevel");
    // Set before logging, so an allowed switch to Suppress leaves no line, while a switch away
    // from it does.
    level_ = level;
    Line("log level set");
}

void LoggingAttributionClient::SetSendInBackground(bool enabled) {
    calls_.push_back("SetSendInBackground");
    Line(std::string("sending in the background ") + (enabled ? "allowed" : "not allowed"));
}

void LoggingAttributionClient::AttachRuntime(const std::string& objectName) {
    calls_.push_back("AttachRuntime");
    Line("runtime on \"" + objectName + "\"");
}

void LoggingAttributionClient::Start() {
    calls_.push_back("Start");
    Line("started, nothing is sent");
}

}  // namespace engine
