// Test environment for code that touches the platform services: a fresh temporary data folder,
// a fixed local clock, and a recording analytics client, all put back when it goes away. Tests
// that build a GameManager must use it, or they write into the real data folder.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/services/analytics_client.h"
#include "engine/platform/system/clock.h"
#include "engine/platform/files/persistent_data.h"
#include "game/core/configuration.h"

namespace testenv {

// A new empty folder under the system's temporary folder, removed with its contents.
class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("dicetower-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// What the recording client saw.
struct AnalyticsRecord {
    std::vector<engine::AnalyticsEvent> events;
    int debugPanelHides = 0;
    std::function<void(const engine::AnalyticsEvent&)> onSend;  // optional, for timelines
};

class RecordingAnalyticsClient : public engine::AnalyticsClient {
  public:
    explicit RecordingAnalyticsClient(std::shared_ptr<AnalyticsRecord> record)
        : record_(std::move(record)) {}
    void Send(const engine::AnalyticsEvent& event) override {
        record_->events.push_back(event);
        if (record_->onSend) record_->onSend(event);
    }
    void HideDebugPanel() override { record_->debugPanelHides += 1; }

  private:
    std::shared_ptr<AnalyticsRecord> record_;
};

// 2026-03-14 09:26:53.589 local, UTC+01:00.
inline engine::ClockReading FixedReading() {
    using namespace std::chrono;
    auto day = local_days{year{2026} / March / 14};
    return {engine::LocalTimePoint(day + hours(9) + minutes(26) + seconds(53) + milliseconds(589)),
            minutes(60)};
}

class CoreEnvironment {
  public:
    CoreEnvironment() : analytics(std::make_shared<AnalyticsRecord>()) {
        engine::PersistentData::SetFolder(data.path());
        engine::Analytics::SetClient(std::make_unique<RecordingAnalyticsClient>(analytics));
        engine::Clock::SetSource([this] { return now; });
    }
    ~CoreEnvironment() {
        engine::Clock::SetSource(nullptr);
        engine::Analytics::SetClient(nullptr);
        engine::PersistentData::ResetToDefault();
        game::Configuration::ResetInstancesForTests();
    }
    CoreEnvironment(const CoreEnvironment&) = delete;
    CoreEnvironment& operator=(const CoreEnvironment&) = delete;

    TempFolder data;
    std::shared_ptr<AnalyticsRecord> analytics;
    engine::ClockReading now = FixedReading();  // what the clock reads; tests may move it
};

}  // namespace testenv
