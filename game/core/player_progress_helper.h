// PlayerProgressHelper: reads and writes the player record as the file "qfpp" in the persistent
// data folder: Base64 (Encryptor) of the record's JSON object. A save replaces the file
// atomically; a failed save is logged and play goes on with the record in memory. A missing,
// empty or unreadable file (not Base64, not a JSON object) gives a fresh record, saved at once.
// The record type T needs a default constructor and ProgressToJson / ProgressFromJson.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/core/player_progress.h"

namespace game {

class PlayerProgressHelper {
  public:
    // <persistent data folder>/qfpp.
    static std::filesystem::path SaveFilePath();

    // Never fails: a fresh record (written at once) when the file gives none.
    template <class T>
    static T ReadPlayerProgress() {
        T progress{};
        if (std::optional<nlohmann::json> json = ReadRecordJson()) {
            ProgressFromJson(*json, progress);
            return progress;
        }
        // A file that is there but cannot be read (not one that reads as garbage) may still
        // hold a good record: play on a fresh one without writing over it now.
        if (SaveFileUnreadable()) return progress;
        SavePlayerProgress(progress);
        return progress;
    }

    // True when the file now holds `progress`; false (and an error logged) otherwise, in which
    // case the previous file is still intact.
    template <class T>
    static bool SavePlayerProgress(const T& progress) {
        return WriteRecordJson(ProgressToJson(progress).dump());
    }

    static constexpr const char* kFileName = "qfpp";

  private:
    // The decoded JSON object, or nothing when the file is missing or unreadable.
    static std::optional<nlohmann::json> ReadRecordJson();
    static bool WriteRecordJson(const std::string& json_text);
    // True (and an error logged) when the save file exists but reading it failed.
    static bool SaveFileUnreadable();
};

}  // namespace game
