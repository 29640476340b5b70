/*
 * Sends analytics events through the shared client; the four level events all go through
 * SendLevelEvent, which adds the level and attempt. A caller has to send an event before it moves
 * Progress on, or the event carries the new numbers.
 */
#include "game/core/vela_analitics_manager.h"

#include "engine/platform/services/analytics_client.h"
#include "game/core/game_manager.h"

namespace game {

void VelaAnaliticsManager::Awake() {
    engine::Analytics::Client().HideDebugPanel();
}

void VelaAnaliticsManager::GameStart() {
    engine::AnalyticsEvent event;
    // The other fields keep the defaults of AnalyticsEvent.
    event.event = "game_start";
    engine::Analytics::Client().Send(event);
}

void VelaAnaliticsManager::LevelStart() {
    SendLevelEvent("level_start");
}
void VelaAnaliticsManager::LevelComplete() {
    SendLevelEvent("level_complete");
}
void VelaAnaliticsManager::LevelFail() {
    SendLevelEvent("level_fail");
}
void VelaAnaliticsManager::LevelRestart() {
    SendLevelEvent("level_restart");
}

void VelaAnaliticsManager::SendLevelEvent(const char* event) {
    const PlayerProgress& progress = GameManager::instance().Progress;
    // Designated initialisers must follow the order in which the struct declares its members.
    engine::Analytics::Client().Send({.event = event,
                                      .level = progress.Level,
                                      .attempt = progress.levelAttemptNum,
                                      .missionType = "Level",
                                      .missionName = "Level"});
}

}  // namespace game
