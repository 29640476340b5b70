/*
 * Keeps the current world's ad-mediation client and implements the default one, which only records
 * and logs. Client fills an empty slot with the default on first use, and SetClient replaces what
 * is there. In the default client, handlers are stored until InitializeSdk, which runs them before
 * it returns, so they must be registered first.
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

AdMediationClient& AdMediation::Client() {
    // Taken by reference, so the default is stored in the world and later calls get the same
    // object.
    auto& client = InstalledAdMediation();
    if (!client) client = std::make_shared<LoggingAdMediationClient>();
    return *client;
}

void AdMediation::SetClient(std::unique_ptr<AdMediationClient> client) {
    // A null pointer empties the slot, and the next Client call makes a fresh default.
    InstalledAdMediation() = std::move(client);
}

void LoggingAdMediationClient::AddInitializedHandler(InitializedHandler handler) {
    calls_.push_back("AddInitializedHandler");
    handlers_.push_back(std::move(handler));
    Log::Info("ad mediation: initialised handler registered");
}

void LoggingAdMediationClient::SetSdkKey(const std::string& sdkKey) {
    calls_.push_back("SetSdkKey");
    Log::Info("ad mediation: SDK key set (" + std::to_string(sdkKey.size()) + " characters)");
}

void LoggingAdMediationClient::SetUserId(const std::string& userId) {
    calls_.push_back("SetUserId");
    Log::Info("ad mediation: user identifier set (" + std::to_string(userId.size()) +
              " characters)");
}

void LoggingAdMediationClient::SetVerboseLogging(bool enabled) {
    calls_.push_back("SetVerboseLogging");
    verbose_ = enabled;
    Log::Info(std::string("ad mediation: verbose logging ") + (enabled ? "on" : "off"));
}

void LoggingAdMediationClient::InitializeSdk(const std::vector<std::string>& adUnitIdentifiers) {
    calls_.push_back("InitializeSdk");
    Log::Info("ad mediation: initialised with " + std::to_string(adUnitIdentifiers.size()) +
              " ad units" + (verbose_ ? " (verbose)" : "") + ", no ads served");
    // Nothing to wait for here: the client is ready at once.
    AdMediationConfiguration configuration;
    // Handlers run from a copy, because one that registers another would grow handlers_ during the
    // loop. The new one waits for the next InitializeSdk, which runs all stored handlers again.
    // Empty ones are skipped, since calling an empty std::function throws.
    std::vector<InitializedHandler> handlers = handlers_;
    for (const InitializedHandler& handler : handlers)
        if (handler) handler(configuration);
}

}  // namespace engine
