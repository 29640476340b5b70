// AttributionClient: the outside install-attribution service behind a small interface, and the
// client the current world starts (Attribution::Client). Unless one is installed the default
// is a LoggingAttributionClient, which sends nothing: it keeps the calls it got and writes one
// log line for each (none once its configuration suppresses logging). The app token passes
// through and is never logged: a line says only how long it was. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

class AttributionClient {
  public:
    virtual ~AttributionClient() = default;
    // The start-up configuration, made and then changed before Start.
    virtual void CreateConfig(const std::string& appToken, AttributionEnvironment environment,
                              bool allowSuppressLogLevel) = 0;
    virtual void SetLogLevel(AttributionLogLevel level) = 0;
    virtual void SetSendInBackground(bool enabled) = 0;
    // The name of the scene object that carries the client's runtime component.
    virtual std::string Name() const = 0;
    // The runtime component woke on that object.
    virtual void AttachRuntime(const std::string& objectName) = 0;
    // Starts with the configuration made.
    virtual void Start() = 0;
};

class LoggingAttributionClient : public AttributionClient {
  public:
    static constexpr const char* kName = "Attribution";

    void CreateConfig(const std::string& appToken, AttributionEnvironment environment,
                      bool allowSuppressLogLevel) override;
    void SetLogLevel(AttributionLogLevel level) override;
    void SetSendInBackground(bool enabled) override;
    std::string Name() const override { return kName; }
    void AttachRuntime(const std::string& objectName) override;
    void Start() override;

    // The calls so far, by name, in order ("CreateConfig", ...); values are not kept.
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    void Line(const std::string& text) const;

    std::vector<std::string> calls_;
    bool allowSuppress_ = false;
    AttributionLogLevel level_ = AttributionLogLevel::Info;
};

class Attribution {
  public:
    // The installed client, or the default one, made on first use.
    static AttributionClient& Client();
    // Installs `client` (null restores the default).
    static void SetClient(std::unique_ptr<AttributionClient> client);
};

}  // namespace engine
