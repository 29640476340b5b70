// An audio backend that records what the game asked it to play, installed for the lifetime of
// a ScopedRecordingAudio and replaced by no output afterwards.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace test_support {

struct AudioRecord {
    std::vector<engine::AudioClipPtr> played;
    std::vector<engine::PlayOptions> options;
    engine::AudioClipPtr music;  // the loop asked for last (null: none)
    int musicChanges = 0;
};

class RecordingAudio : public engine::AudioBackend {
  public:
    explicit RecordingAudio(std::shared_ptr<AudioRecord> record) : record_(std::move(record)) {}
    void Play(const engine::AudioClipPtr& clip, const engine::PlayOptions& options) override {
        record_->played.push_back(clip);
        record_->options.push_back(options);
    }
    void SetMusic(const engine::AudioClipPtr& loop, float) override {
        record_->music = loop;
        ++record_->musicChanges;
    }

  private:
    std::shared_ptr<AudioRecord> record_;
};

class ScopedRecordingAudio {
  public:
    ScopedRecordingAudio() : record(std::make_shared<AudioRecord>()) {
        engine::Audio::SetBackend(std::make_unique<RecordingAudio>(record));
    }
    ~ScopedRecordingAudio() { engine::Audio::SetBackend(nullptr); }
    ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
    ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;
    std::shared_ptr<AudioRecord> record;
};

}  // namespace test_support
