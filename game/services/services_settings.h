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
    static constexpr auto fields = std::tuple{
        engine::Field{"sdkKey", &ServicesSettings::sdkKey,
                      "the ad-mediation SDK key (letters, digits and -), empty for none"},
        engine::Field{"androidAppToken", &ServicesSettings::androidAppToken,
                      "the attribution app token (lower-case letters and digits), empty for none"},
    };
    static void CheckRecord(const ServicesSettings& s, const engine::FieldPlace& at);
};

}  // namespace game
