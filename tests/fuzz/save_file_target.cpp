// The save file from raw bytes: whatever the file holds, the reader hands back a usable record,
// never loses a file it could not read (it is either the record read or kept aside byte for
// byte), leaves a save file that reads back, and the record survives its own save.
#include <optional>
#include <string>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/records/json.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/core/encryptor.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace fuzz {

namespace {

using game::Encryptor;
using game::PlayerProgress;
using game::PlayerProgressHelper;

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The record a save file's text holds, decoded the plain way.
std::optional<PlayerProgress> RecordIn(std::string_view stored) {
    std::string text = Encryptor::DecryptBase64(stored);
    if (text.empty()) return std::nullopt;
    std::optional<engine::Json> parsed = engine::Json::try_parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    engine::Json& json = *parsed;
    PlayerProgress progress;
    game::ProgressFromJson(json, progress);
    return progress;
}

// The other files in the data folder: a kept-aside save, if any.
std::optional<std::string> KeptAside(const std::filesystem::path& folder) {
    std::optional<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() == PlayerProgressHelper::kFileName) continue;
        Require(!kept, "at most one file is kept aside");
        Require(entry.path().filename().string().rfind("qfpp.undecodable-", 0) == 0,
                "a kept-aside save is named qfpp.undecodable-<time>");
        kept = engine::ReadWholeFile(entry.path());
        Require(kept.has_value(), "a kept-aside save can be read");
    }
    return kept;
}

}  // namespace

void SaveFileTarget(std::string_view bytes) {
    const std::filesystem::path folder = engine::PersistentData::Folder();
    const std::filesystem::path file = PlayerProgressHelper::SaveFilePath();
    Empty(folder);
    WritePlain(file, bytes);

    const std::optional<PlayerProgress> expected = RecordIn(bytes);
    const PlayerProgress read = PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    Require(read.Level >= 0, "a read record's Level is never below 0");
    Require(read.levelAttemptNum >= 1, "a read record's levelAttemptNum is never below 1");

    const std::optional<std::string> stored = engine::ReadWholeFile(file);
    Require(stored.has_value(), "a save file exists after the read");
    const std::optional<PlayerProgress> now = RecordIn(*stored);
    Require(now.has_value(), "the save file after the read decodes to a record");
    if (expected) {
        Require(read == *expected, "a file that decodes is read as the record it holds");
        Require(*stored == bytes, "a file that decodes is left as it was");
        Require(!KeptAside(folder), "a file that decodes is not kept aside");
    } else {
        Require(read == PlayerProgress{}, "a file without a record gives a fresh record");
        Require(*now == PlayerProgress{}, "a file without a record is replaced by a fresh one");
        std::optional<std::string> kept = KeptAside(folder);
        if (Encryptor::DecryptBase64(bytes).empty() && IsBlank(bytes))
            Require(!kept, "an empty file is not kept aside");
        else
            Require(kept == std::string(bytes), "an undecodable file is kept aside as it was");
    }

    // What is read is saved as it is: the same record comes back from its own save file's text.
    const std::string saved = Encryptor::EncryptBase64(game::ProgressToJson(read).dump());
    const std::optional<PlayerProgress> again = RecordIn(saved);
    Require(again.has_value(), "a saved record decodes");
    Require(*again == read, "a saved record reads back unchanged");
}

}  // namespace fuzz
