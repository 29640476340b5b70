// PlayerProgressHelper: reads and writes the player record as the file "qfpp" in the persistent
// data folder: Base64 (Encryptor) of the record's JSON object. A save replaces the file
// atomically; a failed save is logged and play goes on with the record in memory. A missing or
// empty file gives a fresh record, saved at once. A read that fails for a reason that may pass
// (an I/O error, no read permission, no descriptor free) is tried again; if it still fails the
// file is left where it is and no save of this process writes over it. What cannot be read for
// what it is (a folder or a FIFO in its place) or does not decode to a JSON object is never
// lost: it is moved aside (logged) before the fresh record is saved, and where it cannot be
// moved no save of this process writes over it. A save kept aside as unreadable by an earlier
// start is taken back once it decodes and is ahead of the file.
// The record type T needs a default constructor and ProgressToJson / ProgressFromJson.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/records/json.h"
#include "game/core/player_progress.h"

namespace game {

class PlayerProgressHelper {
  public:
    // <persistent data folder>/qfpp.
    static std::filesystem::path SaveFilePath();

    // Never fails: a fresh record (written at once where nothing would be lost) when the file
    // gives none.
    template <class T>
    static T ReadPlayerProgress() {
        T progress{};
        engine::Json json;
        Stored stored = ReadRecordJson(json);
        if (stored == Stored::Record) ProgressFromJson(json, progress);
        // A save kept aside as unreadable at an earlier start comes back once it decodes, when
        // it holds more won levels than what the file gave (the file is kept aside in turn).
        // The page's in-memory folder has no passing read errors, so nothing to take back there.
#ifndef __EMSCRIPTEN__
        if (stored != Stored::Kept) {
            engine::Json keptJson;
            if (std::optional<std::filesystem::path> kept = ReadKeptAsideRecord(keptJson)) {
                T older{};
                ProgressFromJson(keptJson, older);
                const bool ahead =
                    stored != Stored::Record ||
                    std::pair(older.globalLevelDoneCount, older.Level) >
                        std::pair(progress.globalLevelDoneCount, progress.Level);
                if (ahead && TakeBack(*kept)) {
                    progress = older;
                    stored = Stored::Record;
                }
            }
        }
#endif
        if (stored == Stored::Nothing) SavePlayerProgress(progress);
        return progress;
    }

    // True when the file now holds `progress`; false (and an error logged) otherwise, in which
    // case the previous file is still intact. While the stored record is kept (a designer's
    // session), nothing is written and this is true.
    template <class T>
    static bool SavePlayerProgress(const T& progress) {
        if (StoredRecordKept()) return true;
        return WriteRecordJson(ProgressToJson(progress).dump());
    }

    // A designer playing one level: the player's stored progress is read but never written,
    // so the session leaves the data folder's save as it was.
    static void KeepStoredRecord(bool keep);
    static bool StoredRecordKept();

    // True when the save file holds exactly this record.
    template <class T>
    static bool IsSaved(const T& progress) {
        return HoldsRecordJson(ProgressToJson(progress).dump());
    }

    static constexpr const char* kFileName = "qfpp";
    // Labels of the names a kept-aside file gets: "qfpp.<label>-YYYYMMDD-HHMMSS".
    static constexpr const char* kUnreadableLabel = "unreadable";
    static constexpr const char* kUndecodableLabel = "undecodable";
    static constexpr const char* kTooLargeLabel = "too-large";
    static constexpr const char* kReplacedLabel = "replaced";

  private:
    enum class Stored {
        Record,   // `json` holds the record
        Nothing,  // no record to read, and nothing in the way of a fresh one
        Kept,     // an unreadable file that could not be moved aside: do not write over it
    };
    static Stored ReadRecordJson(engine::Json& json);
    // The newest file kept aside as unreadable that now decodes to a record (in `json`).
    static std::optional<std::filesystem::path> ReadKeptAsideRecord(engine::Json& json);
    // Puts `kept` back as the save file, the file there now kept aside first. False (logged)
    // when either move fails; then nothing has changed.
    static bool TakeBack(const std::filesystem::path& kept);
    static bool WriteRecordJson(const std::string& json_text);
    static bool HoldsRecordJson(const std::string& json_text);
};

}  // namespace game
