#include "game/core/player_progress_helper.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/persistent_data.h"
#include "game/core/encryptor.h"

namespace game {

std::filesystem::path PlayerProgressHelper::SaveFilePath() {
    return engine::PersistentData::Folder() / kFileName;
}

std::optional<nlohmann::json> PlayerProgressHelper::ReadRecordJson() {
    std::optional<std::string> stored = engine::ReadWholeFile(SaveFilePath());
    if (!stored) return std::nullopt;
    std::string text = Encryptor::DecryptBase64(*stored);
    if (text.empty()) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

bool PlayerProgressHelper::SaveFileUnreadable() {
    std::error_code ec;
    if (!std::filesystem::exists(SaveFilePath(), ec) || engine::ReadWholeFile(SaveFilePath()))
        return false;
    engine::Log::Error("cannot read progress from " + SaveFilePath().string() +
                       "; playing on a fresh record without replacing the file now");
    return true;
}

bool PlayerProgressHelper::WriteRecordJson(const std::string& json_text) {
    std::string error;
    if (engine::WriteFileAtomically(SaveFilePath(), Encryptor::EncryptBase64(json_text), &error))
        return true;
    engine::Log::Error("cannot save progress: " + error);
    return false;
}

}  // namespace game
