// A haptics backend that counts what was played, installed for the lifetime of a
// ScopedCountingHaptics and replaced by the silent one afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/system/haptics.h"

namespace test_support {

struct HapticCounts {
    int lightTaps = 0;
    int failures = 0;
    std::function<void(const std::string&)> onPlay;  // optional: "LightTap" or "Failure"
};

class CountingHaptics : public engine::HapticsBackend {
  public:
    explicit CountingHaptics(std::shared_ptr<HapticCounts> counts) : counts_(std::move(counts)) {}
    void LightTap() override {
        ++counts_->lightTaps;
        if (counts_->onPlay) counts_->onPlay("LightTap");
    }
    void Failure() override {
        ++counts_->failures;
        if (counts_->onPlay) counts_->onPlay("Failure");
    }

  private:
    std::shared_ptr<HapticCounts> counts_;
};

class ScopedCountingHaptics {
  public:
    ScopedCountingHaptics() : counts(std::make_shared<HapticCounts>()) {
        engine::Haptics::SetBackend(std::make_unique<CountingHaptics>(counts));
    }
    ~ScopedCountingHaptics() { engine::Haptics::SetBackend(nullptr); }
    ScopedCountingHaptics(const ScopedCountingHaptics&) = delete;
    ScopedCountingHaptics& operator=(const ScopedCountingHaptics&) = delete;

    std::shared_ptr<HapticCounts> counts;
};

}  // namespace test_support
