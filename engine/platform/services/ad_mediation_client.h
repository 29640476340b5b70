// AdMediationClient: the outside ad-mediation service behind a small interface, and the client
// the current world starts (AdMediation::Client). Unless one is installed the default is a
// LoggingAdMediationClient, which serves no ads: it keeps the calls it got, writes one log line
// for each and reports itself ready at once. Keys pass through a client and are never logged:
// a line says only how long the key was. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the client reports when it is ready.
struct AdMediationConfiguration {
    bool isSuccessfullyInitialized = true;
};

class AdMediationClient {
  public:
    using InitializedHandler = std::function<void(const AdMediationConfiguration&)>;
    virtual ~AdMediationClient() = default;
    // `handler` runs on the main thread once the client is ready.
    virtual void AddInitializedHandler(InitializedHandler handler) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void InitializeSdk(const std::vector<std::string>& adUnitIdentifiers) = 0;
};

// The default: records and logs, never shows an ad.
class LoggingAdMediationClient : public AdMediationClient {
  public:
    void AddInitializedHandler(InitializedHandler handler) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void SetVerboseLogging(bool enabled) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIdentifiers) override;

    // The calls so far, by name, in order ("SetSdkKey", ...); values are not kept.
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    std::vector<std::string> calls_;
    std::vector<InitializedHandler> handlers_;
    bool verbose_ = false;
};

class AdMediation {
  public:
    // The installed client, or the default one, made on first use.
    static AdMediationClient& Client();
    // Installs `client` (null restores the default).
    static void SetClient(std::unique_ptr<AdMediationClient> client);
};

}  // namespace engine
