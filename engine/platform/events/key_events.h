// KeyEvents: key presses of a keyboard, when the display has one, queued per world in arrival
// order for whoever takes them once per frame (the designer keys of the desktop game). Keys
// are named as SDL names them ("F2", "Delete"). At most kMaxQueued wait; older ones are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct KeyEvent {
    std::string key;
};

class KeyEvents {
  public:
    static constexpr size_t kMaxQueued = 64;
    static void Push(KeyEvent event);
    // Everything queued since the last call, oldest first; the queue is left empty.
    static std::vector<KeyEvent> TakeAll();
};

}  // namespace engine
