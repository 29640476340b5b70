// DeviceId: the device's unique identifier, 32 lower-case hex digits. Made once from the
// system's entropy (never from the shared game generator, so seeding play does not change it)
// and kept in the preference store under kPreferenceKey; erasing the preferences makes a new one.
#pragma once

#include <string>

namespace engine {

class DeviceId {
  public:
    static std::string Get();
    static constexpr const char* kPreferenceKey = "deviceUniqueIdentifier";
};

}  // namespace engine
