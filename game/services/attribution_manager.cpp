/*
 * Start passes the token to InitAttribution, which configures the client, creates its runtime
 * object and starts it last. AttributionRuntime ties the two together by reporting its object's
 * name back to the client.
 */
#include "game/services/attribution_manager.h"

#include "engine/platform/services/attribution_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

void AttributionManager::Start() {
    InitAttribution(androidAppToken);
}

void AttributionManager::InitAttribution(const std::string& appToken) {
    engine::AttributionClient& client = engine::Attribution::Client();
    client.CreateConfig(appToken, engine::AttributionEnvironment::Production, true);
    client.SetLogLevel(engine::AttributionLogLevel::Info);
    client.SetSendInBackground(true);
    // Made before client.Start, under the name the client itself gives.
    engine::CreateGameObject(client.Name())->AddComponent<AttributionRuntime>();
    client.Start();
}

void AttributionRuntime::Awake() {
    engine::Attribution::Client().AttachRuntime(gameObject()->name());
}

}  // namespace game
