// ServicesSettings: the outside services' keys (Services.json): the ad-mediation SDK key and
// the attribution app token. Empty unless a build's assets hold them. They go to the clients
// and nowhere else: never into the log, the save file, the preferences or any other file.
#pragma once

#include <string>

#include "game/core/configuration.h"

namespace game {

class ServicesSettings : public ConfigurationKind<ServicesSettings> {
  public:
    std::string sdkKey;           // letters, digits and '-'
    std::string androidAppToken;  // lower-case letters and digits

    static constexpr const char* kAssetName = "Services";
    static ServicesSettings Load(const engine::JsonAsset& asset);
};

}  // namespace game
