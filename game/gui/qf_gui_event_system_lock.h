// QF_GUIEventSystemLock: a short lock of the UI event dispatcher on its own object against
// double taps: LockForTime switches the dispatcher off for lockTimer seconds (while it is off,
// taps on the UI click nothing and still reach nothing beneath). The first one made in a world
// serves as instance(); a second removes its own object.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class UiEventDispatcher;
}

namespace game {

class QF_GUIEventSystemLock : public engine::Component {
  public:
    // The world's live lock, or null.
    static QF_GUIEventSystemLock* instance();

    float lockTimer = 0.2f;  // seconds
    bool locked = false;

    // Locks for lockTimer seconds; ignored while locked (the first timer still unlocks).
    void LockForTime();
    void Unlock();
    // Locks until Unlock.
    void Lock();

  protected:
    void Awake() override;

  private:
    void SetDispatcherEnabled(bool enabled);

    engine::Ref<engine::UiEventDispatcher> eventSystem;
};

}  // namespace game
