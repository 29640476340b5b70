/*
 * Keeps one ad client per world and supplies a stand-alone default that serves nothing. Client
 * reads the current world's slot and fills it when empty, while SetClient replaces what is there.
 * The default stores handlers as they are added and runs them inside InitializeSdk, so a handler
 * has to be added before that call to be told of it.
 */
#include "engine/platform/services/ad_mediation_client.h"

#include "engine/platform/system/log.h"
#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A setting: a new world starts the client of the world around it.
struct InstalledAdClient {
    static constexpr bool kInherited = true;
    std::shared_ptr<AdMediationClient> client;
};

std::shared_ptr<AdMediationClient>& InstalledAdMediation() {
    return World::Current().Get<InstalledAdClient>().client;
}

}  // namespace

// The reference belongs to the slot's client, so fetch it again after SetClient instead of keeping
// it.
AdMediationClient& AdMediation::Client() {
    auto& client = InstalledAdMediation();
    if (!client) client = std::make_shared<LoggingAdMediationClient>();
    return *client;
}

// Null only empties the slot; the next Client call then makes a fresh default with no recorded
// calls or handlers.
void AdMediation::SetClient(std::unique_ptr<AdMediationClient> client) {
    InstalledAdMediation() = std::move(client);
}

void LoggingAdMediationClient::AddInitializedHandler(InitializedHandler handler) {
    calls_.push_back("AddInitializedHandler");
    handlers_.push_back(std::move(handler));
    Log::Info("ad mediation: initialised handler registered");
}

void LoggingAdMediationClient::SetSdkKey(const std::string& sdkKey) {
    calls_.push_back("SetSdkKey");
    Log::Infof("ad mediation: SDK key set (%zu characters)", sdkKey.size());
}

void LoggingAdMediationClient::SetUserId(const std::string& userId) {
    calls_.push_back("SetUserId");
    Log::Infof("ad mediation: user identifier set (%zu characters)", userId.size());
}

void LoggingAdMediationClient::SetVerboseLogging(bool enabled) {
    calls_.push_back("SetVerboseLogging");
    verbose_ = enabled;
    Log::Infof("ad mediation: verbose logging %s", enabled ? "on" : "off");
}

void LoggingAdMediationClient::InitializeSdk(const std::vector<std::string>& adUnitIdentifiers) {
    calls_.push_back("InitializeSdk");
    Log::Infof("ad mediation: initialised with %zu ad units%s, no ads served",
               adUnitIdentifiers.size(), verbose_ ? " (verbose)" : "");
    // Nothing to wait for here: the client is ready at once.
    AdMediationConfiguration configuration;
    // Handlers run from a copy because one may add another, which could reallocate the member
    // vector during the loop. The newcomer waits for the next InitializeSdk, which runs the
    // earlier ones again too.
    std::vector<InitializedHandler> handlers = handlers_;
    for (const InitializedHandler& handler : handlers)
        if (handler) handler(configuration);
}

}  // namespace engine
