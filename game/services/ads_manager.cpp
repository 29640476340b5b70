/*
 * Start sets the client up in one pass, with the handler, key and user id in place before
 * InitializeSdk, so that initialisation finds them and its completion is heard.
 */
#include "game/services/ads_manager.h"

#include "engine/platform/services/ad_mediation_client.h"
#include "engine/platform/files/device_id.h"
#include "engine/platform/system/log.h"

namespace game {

void AdsManager::Start() {
    engine::AdMediationClient& client = engine::AdMediation::Client();
    client.AddInitializedHandler([](const engine::AdMediationConfiguration&) {
        engine::Log::Info("Ad mediation SDK initialised");
    });
    client.SetSdkKey(sdkKey);
    client.SetUserId(engine::DeviceId::Get());
    client.SetVerboseLogging(true);
    client.InitializeSdk({});
}

}  // namespace game
