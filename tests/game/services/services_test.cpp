// Service start-up: the ad-mediation and attribution clients get their calls in order on the
// managers' first frame, and the SDK key and the app token reach the clients and nothing
// else: not the log (verbose logging on), not any file of the data folder, not the tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "app/tools/tools_commands.h"
#include "engine/platform/services/ad_mediation_client.h"
#include "engine/platform/services/attribution_client.h"
#include "engine/platform/files/device_id.h"
#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/core_test_env.h"
#include "game/core/encryptor.h"
#include "game/services/ads_manager.h"
#include "game/services/attribution_manager.h"

namespace {

namespace fs = std::filesystem;

// What a client was told, values included.
struct Calls {
    // One entry per call in arrival order, the name then the values; a bool goes through
    // std::to_string and reads 1 or 0.
    std::vector<std::string> lines;
};

// Notes each call with its argument and starts nothing. The initialised handler is kept rather
// than run, so the test picks the moment the SDK counts as ready. The notes are shared with the
// test because the client itself is handed over by unique_ptr.
class RecordingAds : public engine::AdMediationClient {
  public:
    explicit RecordingAds(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void AddInitializedHandler(InitializedHandler handler) override {
        calls_->lines.push_back("AddInitializedHandler");
        handler_ = std::move(handler);
    }
    void SetSdkKey(const std::string& key) override { calls_->lines.push_back("SetSdkKey " + key); }
    void SetUserId(const std::string& id) override { calls_->lines.push_back("SetUserId " + id); }
    void SetVerboseLogging(bool on) override {
        calls_->lines.push_back("SetVerboseLogging " + std::to_string(on));
    }
    // Only the number of ad units is kept, so an empty list reads "InitializeSdk 0".
    void InitializeSdk(const std::vector<std::string>& units) override {
        calls_->lines.push_back("InitializeSdk " + std::to_string(units.size()));
    }
    // Needs AddInitializedHandler to have come first; until then there is no handler to run.
    void ReportReady() { handler_({}); }

  private:
    std::shared_ptr<Calls> calls_;
    InitializedHandler handler_;
};

// The attribution counterpart. Besides the values it checks one order by itself: Start looks into
// the scene at the moment it is called, so its line tells whether the runtime object was already
// there.
class RecordingAttribution : public engine::AttributionClient {
  public:
    explicit RecordingAttribution(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    // Gives, for example, "CreateConfig token1 production 1"; an environment other than Production
    // is noted as sandbox.
    void CreateConfig(const std::string& token, engine::AttributionEnvironment environment,
                      bool allowSuppress) override {
        calls_->lines.push_back(
            "CreateConfig " + token + " " +
            (environment == engine::AttributionEnvironment::Production ? "production" : "sandbox") +
            " " + std::to_string(allowSuppress));
    }
    void SetLogLevel(engine::AttributionLogLevel level) override {
        calls_->lines.push_back(std::string("SetLogLevel ") +
                                (level == engine::AttributionLogLevel::Info ? "info" : "other"));
    }
    void SetSendInBackground(bool on) override {
        calls_->lines.push_back("SetSendInBackground " + std::to_string(on));
    }
    // The same name is expected in the AttachRuntime line and looked up by Start, so the three
    // must change together.
    std::string Name() const override { return "Recorder"; }
    void AttachRuntime(const std::string& object) override {
        calls_->lines.push_back("AttachRuntime " + object);
    }
    // The suffix needs both the object and its AttributionRuntime component; a bare object of that
    // name still gives plain "Start". A scene must be active, as the result of Active() is used
    // unchecked.
    void Start() override {
        engine::GameObject* object = engine::Scene::Active()->Find("Recorder");
        calls_->lines.push_back(std::string("Start") +
                                (object && object->GetComponent<game::AttributionRuntime>()
                                     ? " with its runtime"
                                     : ""));
    }

  private:
    std::shared_ptr<Calls> calls_;
};

TEST(ServicesTest, TheManagersStartTheirClientsInOrderOnTheirFirstFrame) {
    testenv::CoreEnvironment env;
    auto ads = std::make_shared<Calls>();
    auto attribution = std::make_shared<Calls>();
    auto adsClient = std::make_unique<RecordingAds>(ads);
    // Taken before the move, which leaves adsClient empty; it owns nothing, so it is used only
    // while the client is installed.
    RecordingAds* adsSeen = adsClient.get();
    engine::AdMediation::SetClient(std::move(adsClient));
    engine::Attribution::SetClient(std::make_unique<RecordingAttribution>(attribution));
    {
        // The inner scope ends the runtime, and the managers with it, before the clients are taken
        // away below.
        engine::Runtime runtime;
        // The key is set after AddComponent returns, so a manager that read it while being added
        // would miss it; the first frame is the earliest point at which it is sure to be there.
        runtime.scene().CreateGameObject("AdsManager")->AddComponent<game::AdsManager>()->sdkKey =
            "key-1";
        runtime.scene()
            .CreateGameObject("AttributionManager")
            ->AddComponent<game::AttributionManager>()
            ->androidAppToken = "token1";
        EXPECT_TRUE(ads->lines.empty()) << "nothing before the first frame";
        runtime.Step();
        // Whole lists are compared, so an extra, missing or swapped call fails as well as a wrong
        // value.
        EXPECT_EQ(ads->lines, (std::vector<std::string>{"AddInitializedHandler", "SetSdkKey key-1",
                                                        "SetUserId " + engine::DeviceId::Get(),
                                                        "SetVerboseLogging 1", "InitializeSdk 0"}));
        EXPECT_EQ(attribution->lines,
                  (std::vector<std::string>{"CreateConfig token1 production 1", "SetLogLevel info",
                                            "SetSendInBackground 1", "AttachRuntime Recorder",
                                            "Start with its runtime"}));
        // Opened after the first frame, so the start-up lines stay out and the ready message must
        // be the only one.
        engine::ScopedLogCapture capture;
        adsSeen->ReportReady();
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"I Ad mediation SDK initialised"}));
        // Three further frames must leave the five calls at five.
        runtime.StepFrames(3);
        EXPECT_EQ(ads->lines.size(), 5u) << "once only";
    }
    engine::AdMediation::SetClient(nullptr);
    engine::Attribution::SetClient(nullptr);

    // The default clients keep the same calls in the same order.
    auto defaultAds = std::make_unique<engine::LoggingAdMediationClient>();
    auto defaultAttribution = std::make_unique<engine::LoggingAttributionClient>();
    auto* a = defaultAds.get();
    auto* b = defaultAttribution.get();
    engine::AdMediation::SetClient(std::move(defaultAds));
    engine::Attribution::SetClient(std::move(defaultAttribution));
    {
        engine::Runtime runtime;
        // No key or token is set here: the calls are expected all the same, and calls() lists
        // names without values.
        runtime.scene().CreateGameObject("AdsManager")->AddComponent<game::AdsManager>();
        runtime.scene()
            .CreateGameObject("AttributionManager")
            ->AddComponent<game::AttributionManager>();
        runtime.Step();
        EXPECT_EQ(a->calls(),
                  (std::vector<std::string>{"AddInitializedHandler", "SetSdkKey", "SetUserId",
                                            "SetVerboseLogging", "InitializeSdk"}));
        EXPECT_EQ(b->calls(),
                  (std::vector<std::string>{"CreateConfig", "SetLogLevel", "SetSendInBackground",
                                            "AttachRuntime", "Start"}));
        EXPECT_NE(runtime.scene().Find(engine::LoggingAttributionClient::kName), nullptr);
    }
    engine::AdMediation::SetClient(nullptr);
    engine::Attribution::SetClient(nullptr);
}

// Binary mode keeps the bytes as stored, which matters for the decoding done on them later.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecretsTest : public ::testing::Test {
  protected:
    // 86 characters of letters, digits and '-'; 12 lower-case letters and digits.
    const std::string key =
        "Zq8-mW3rT7yK1pLx9Vb2Nc6Hd4Jf0Gs5Aa8Ee3Ii7Oo1Uu6Yy2Tt9Rr4Ww0Qq5Pp3Ll8Kk1Jj7Hh2Gg6Ff4Dd9";
    const std::string token = "k3x9w2q7m1z8";

    // Works on a copy of the shipped Resources so that only Services.json differs. The copy must
    // come first, as it brings the _Configuration folder the stream writes into; the temporary
    // stream closes at the end of its statement, before a test reads the file. The size check pins
    // the 86 that the log line is later expected to report.
    void SetUp() override {
        ASSERT_EQ(key.size(), 86u);
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", assets.path() / "Resources",
                 fs::copy_options::recursive);
        std::ofstream(assets.path() / "Resources/_Configuration/Services.json")
            << R"({ "sdkKey": ")" << key << R"(", "androidAppToken": ")" << token << R"(" })";
    }
    // Fails naming the place where a secret shows up.
    void ExpectNoSecret(const std::string& text, const std::string& where) {
        // A failure prints the position found and the place, not the searched text.
        EXPECT_EQ(text.find(key), std::string::npos) << "the SDK key in " << where;
        EXPECT_EQ(text.find(token), std::string::npos) << "the app token in " << where;
    }

    testenv::CoreEnvironment env;
    testenv::TempFolder assets;
};

TEST_F(SecretsTest, TheKeyAndTheTokenAppearInNoLogLineAndNoFileOfTheDataFolder) {
    testenv::TempFolder data;
    std::ostringstream out, err;
    engine::ScopedLogCapture capture;
    // Named strings, because argv keeps only their c_str() pointers, which must outlive the call.
    const std::string assetsDir = assets.path().string(), dataDir = data.path().string();
    const char* argv[] = {
        "dicetower", "--headless", "--frames",      "30",       "--seed",
        "3",         "--data-dir", dataDir.c_str(), "--assets", assetsDir.c_str()};
    ASSERT_EQ(app::RunMain(10, argv, out, err, app::BuiltInAssetsDir()), 0) << err.str();

    std::string logText;
    // The line break keeps the end of one line and the start of the next from forming a false
    // match.
    for (const std::string& line : capture.lines()) logText += line + "\n";
    ExpectNoSecret(logText, "the log");
    ExpectNoSecret(out.str() + err.str(), "the output");
    // These three lines prove that the key, the token and verbose logging did reach the log's
    // writers, so the absence checked above does not come from a silent log. Only the lengths, 86
    // and 12, may show.
    EXPECT_TRUE(capture.Contains("SDK key set (86 characters)")) << logText;
    EXPECT_TRUE(capture.Contains("app token of 12 characters")) << logText;
    EXPECT_TRUE(capture.Contains("verbose logging on")) << logText;

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::string text = ReadAll(entry.path());
        ExpectNoSecret(text, entry.path().string());
        // Checked a second time after decoding, since a secret inside an encrypted file would not
        // be found in its raw text.
        ExpectNoSecret(game::Encryptor::DecryptBase64(text), entry.path().string() + " (decoded)");
    }
    // Without a minimum the loop would also pass on an empty folder.
    EXPECT_GE(files, 2) << "the save file and the analytics log at least";

    // The designer's tools read the same assets and repeat nothing of them.
    std::ostringstream toolsOut, toolsErr;
    const char* tools[] = {"dicetower-tools", "level", "validate", "--assets", assetsDir.c_str()};
    EXPECT_EQ(app::RunToolsMain(5, tools, toolsOut, toolsErr), 0) << toolsErr.str();
    // Shows that the levels were really validated, so the search below has genuine output to look
    // at.
    EXPECT_NE(toolsOut.str().find("levels ok"), std::string::npos) << toolsOut.str();
    ExpectNoSecret(toolsOut.str() + toolsErr.str(), "the tools' output");
}

TEST_F(SecretsTest, AKeyOfTheWrongAlphabetIsRefusedWithoutRepeatingIt) {
    // The spaces and the '!' fall outside the letters, digits and '-' that the fixture's key is
    // made of.
    const std::string bad = "not a key!";
    // Replaces the file SetUp wrote, this time with no app token, leaving the key as the one value
    // to refuse.
    std::ofstream(assets.path() / "Resources/_Configuration/Services.json")
        << R"({ "sdkKey": ")" << bad << R"(" })";
    std::ostringstream out, err;
    const std::string assetsDir = assets.path().string();
    const char* argv[] = {"dicetower", "--headless", "--frames",
                          "1",         "--assets",   assetsDir.c_str()};
    EXPECT_EQ(app::RunMain(6, argv, out, err, app::BuiltInAssetsDir()), 1);
    // The message must name the file and the field, enough to find the mistake, while the value
    // itself stays out.
    EXPECT_NE(err.str().find("Services.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("sdkKey"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find(bad), std::string::npos) << err.str();
}

}  // namespace
