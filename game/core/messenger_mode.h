// MessengerMode: whether a broadcast insists on at least one listener. Plain value type,
// read by the bus core on every broadcast that does not name a mode (see DEFAULT_MODE).
#pragma once

#include <cstdint>

namespace game {

enum class MessengerMode : int32_t {
    DONT_REQUIRE_LISTENER = 0,  // a message nobody listens to is a silent no-op
    REQUIRE_LISTENER = 1,       // such a broadcast throws BroadcastException
};

}  // namespace game
