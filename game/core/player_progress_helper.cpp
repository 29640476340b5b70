#include "game/core/player_progress_helper.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/world.h"
#include "game/core/encryptor.h"

namespace game {

namespace {

// Save files that could be neither read nor moved aside, with the label they are to be moved
// under: no save writes over them until they are out of the way.
// A file held with an empty label could not be read for a passing reason: it is not moved, and
// nothing is saved over it this run (`told` once in the log).
struct BlockedSaves {
    std::map<std::filesystem::path, std::string> byPath;
    std::set<std::filesystem::path> told;
};

std::map<std::filesystem::path, std::string>& Blocked() {
    return engine::World::Current().Get<BlockedSaves>().byPath;
}

std::set<std::filesystem::path>& Told() {
    return engine::World::Current().Get<BlockedSaves>().told;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Gets `file` out of the way of a fresh save. True when it was moved; otherwise it is
// remembered as blocked and `error` says why.
bool MoveOutOfTheWay(const std::filesystem::path& file, const std::string& label,
                     const std::string& what, std::string* error) {
    if (std::optional<std::filesystem::path> aside = engine::MoveAside(file, label, error)) {
        Blocked().erase(file);
        engine::Log::Error(what + "; kept it as " + aside->string() +
                           " and playing on a fresh record");
        return true;
    }
    Blocked()[file] = label;
    return false;
}

}  // namespace

namespace {
bool storedRecordKept = false;
}

void PlayerProgressHelper::KeepStoredRecord(bool keep) {
    storedRecordKept = keep;
}

bool PlayerProgressHelper::StoredRecordKept() {
    return storedRecordKept;
}

std::filesystem::path PlayerProgressHelper::SaveFilePath() {
    return engine::PersistentData::Folder() / kFileName;
}

PlayerProgressHelper::Stored PlayerProgressHelper::ReadRecordJson(engine::Json& json) {
    const std::filesystem::path file = SaveFilePath();
    const engine::FileText stored =
        engine::ReadRegularFileRetrying(file, engine::PersistentData::kMaxFileBytes);
    Blocked().erase(file);  // judged afresh from what is there now
    Told().erase(file);
    std::string what, label;
    if (stored.status == engine::FileText::Status::Missing) return Stored::Nothing;
    if (stored.status == engine::FileText::Status::Unreadable && !stored.too_large &&
        engine::IsPassingError(stored.error_number)) {
        // Not known to be damaged, only unread: it stays where it is for the next start.
        Blocked()[file] = "";
        engine::Log::Error("cannot read the save file " + file.string() + " (" + stored.error +
                           "); left as it is, and this run's progress is not saved over it");
        return Stored::Kept;
    }
    if (stored.status == engine::FileText::Status::Unreadable) {
        what = (stored.too_large ? "the save file " + file.string() + " is damaged ("
                                 : "cannot read the save file " + file.string() + " (") +
               stored.error + ")";
        label = stored.too_large ? kTooLargeLabel : kUnreadableLabel;
    } else {
        std::string text = Encryptor::DecryptBase64(stored.text);
        // An empty file holds nothing to keep, but a save that was there is gone: say so.
        if (text.empty() && IsBlank(stored.text)) {
            engine::Log::Error("the save file " + file.string() +
                               " is empty; playing on a fresh record");
            return Stored::Nothing;
        }
        if (!text.empty()) {
            std::optional<engine::Json> parsed = engine::Json::try_parse(text);
            if (parsed && parsed->is_object()) {
                json = std::move(*parsed);
                return Stored::Record;
            }
        }
        what = "the save file " + file.string() + " does not decode to a progress record";
        label = kUndecodableLabel;
    }
    std::string error;
    if (MoveOutOfTheWay(file, label, what, &error)) return Stored::Nothing;
    engine::Log::Error(what + ", and cannot be moved aside (" + error +
                       "); playing on a fresh record that will not be saved over it");
    return Stored::Kept;
}

#ifndef __EMSCRIPTEN__  // see ReadPlayerProgress
std::optional<std::filesystem::path> PlayerProgressHelper::ReadKeptAsideRecord(engine::Json& json) {
    const std::filesystem::path folder = engine::PersistentData::Folder();
    const std::string prefix = std::string(kFileName) + "." + kUnreadableLabel + "-";
    std::vector<std::filesystem::path> kept;
    for (const std::string& name : engine::FolderEntries(folder))
        if (name.rfind(prefix, 0) == 0) kept.push_back(folder / name);
    // Newest first: the names end in their time, and a "-2" sorts after its first.
    std::sort(kept.rbegin(), kept.rend());
    for (const std::filesystem::path& path : kept) {
        const engine::FileText stored =
            engine::ReadRegularFile(path, engine::PersistentData::kMaxFileBytes);
        if (stored.status != engine::FileText::Status::Read) continue;
        std::optional<engine::Json> parsed =
            engine::Json::try_parse(Encryptor::DecryptBase64(stored.text));
        if (!parsed || !parsed->is_object()) continue;
        json = std::move(*parsed);
        return path;
    }
    return std::nullopt;
}

bool PlayerProgressHelper::TakeBack(const std::filesystem::path& kept) {
    const std::filesystem::path file = SaveFilePath();
    std::string error;
    std::optional<std::filesystem::path> replaced;
    if (engine::EntryKindOf(file) != engine::FileKind::Missing) {
        replaced = engine::MoveAside(file, kReplacedLabel, &error);
        if (!replaced) {
            engine::Log::Error("the save kept as " + kept.string() +
                               " reads again but cannot be taken back (" + error + ")");
            return false;
        }
    }
    if (std::string why; !engine::RenamePath(kept, file, &why)) {
        if (replaced) engine::RenamePath(*replaced, file);
        engine::Log::Error("the save kept as " + kept.string() +
                           " reads again but cannot be taken back (" + why + ")");
        return false;
    }
    engine::Log::Info("took back the save kept as " + kept.string() +
                      (replaced ? "; the one it replaces is kept as " + replaced->string() : ""));
    return true;
}

#endif

bool PlayerProgressHelper::HoldsRecordJson(const std::string& json_text) {
    const engine::FileText stored = engine::ReadRegularFile(SaveFilePath());
    return stored.status == engine::FileText::Status::Read &&
           stored.text == Encryptor::EncryptBase64(json_text);
}

bool PlayerProgressHelper::WriteRecordJson(const std::string& json_text) {
    if (engine::PersistentData::Unwritable()) return false;  // the start said so, once
    const std::filesystem::path file = SaveFilePath();
    if (auto held = Blocked().find(file); held != Blocked().end() && held->second.empty()) {
        if (Told().insert(file).second)
            engine::Log::Error("progress not saved: the save file " + file.string() +
                               " could not be read at the start and is left as it was");
        return false;
    }
    if (auto blocked = Blocked().find(file); blocked != Blocked().end()) {
        // Try again: whatever stopped the move may have gone, and so may the file.
        if (engine::EntryKindOf(file) == engine::FileKind::Missing) {
            Blocked().erase(blocked);
        } else {
            std::string error;
            std::string label = blocked->second;
            if (!MoveOutOfTheWay(file, label, "the unreadable save file " + file.string(),
                                 &error)) {
                engine::Log::Error("progress not saved: " + file.string() +
                                   " holds a save that could not be read and cannot be moved "
                                   "aside (" +
                                   error + ")");
                return false;
            }
        }
    }
    // The file already holds this very record: nothing to write, and no sync to wait for.
    if (HoldsRecordJson(json_text)) return true;
    std::string error;
    // Saved at every move: the device flush waits for the game manager's durable moments.
    if (engine::WriteFileAtomically(file, Encryptor::EncryptBase64(json_text), &error,
                                    engine::WriteDurability::Deferred))
        return true;
    engine::Log::Error("cannot save progress: " + error);
    return false;
}

}  // namespace game
