/*
 * Wipes the saved game and then the stored preferences.
 */
#include "game/core/gameplay_configuration.h"

#include "engine/platform/files/file_system.h"
#include "engine/platform/files/preferences.h"
#include "engine/platform/system/log.h"
#include "game/core/player_progress_helper.h"

namespace game {

void GameplayConfiguration::ClearAllGameFiles() {
    std::string error;
    // False with no error text is passed over; with one it is logged, and the preferences are
    // still erased.
    if (!engine::RemovePath(PlayerProgressHelper::SaveFilePath(), &error) && !error.empty())
        engine::Log::Error("cannot delete the save file: " + error);
    engine::Preferences::DeleteAll();
    engine::Log::Info("All data cleared!");
}

}  // namespace game
