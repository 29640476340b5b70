/*
 * Erases the player's stored data in two independent steps, the save file and then the
 * preferences.
 */
#include "game/core/gameplay_configuration.h"

#include <system_error>

#include "engine/platform/system/log.h"
#include "engine/platform/files/preferences.h"
#include "game/core/player_progress_helper.h"

namespace game {

void GameplayConfiguration::ClearAllGameFiles() {
    std::error_code ec;
    // With an error code remove does not throw, and a file that does not exist is no error. After
    // a real failure the preferences are still erased.
    std::filesystem::remove(PlayerProgressHelper::SaveFilePath(), ec);
    if (ec) engine::Log::Error("cannot delete the save file: " + ec.message());
    engine::Preferences::DeleteAll();
    engine::Log::Info("All data cleared!");
}

}  // namespace game
