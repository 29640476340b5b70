/*
 * Switches the UI dispatcher on its own object off and on, with the registered component looked up
 * through the current engine world. Each lock and unlock writes the flag and the dispatcher
 * together. Locks are not counted, so a single Unlock ends however many came before it.
 */
#include "game/gui/qf_gui_event_system_lock.h"

#include "engine/platform/system/world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/ui_event_dispatcher.h"

namespace game {

namespace {

struct RegisteredLock {
    engine::Ref<QF_GUIEventSystemLock> lock;
};

engine::Ref<QF_GUIEventSystemLock>& Registered() {
    return engine::World::Current().Get<RegisteredLock>().lock;
}

}  // namespace

QF_GUIEventSystemLock* QF_GUIEventSystemLock::instance() {
    engine::Ref<QF_GUIEventSystemLock>& lock = Registered();
    return lock.IsGone() ? nullptr : lock.get();
}

void QF_GUIEventSystemLock::Awake() {
    // The early return leaves a duplicate unregistered and its eventSystem unset, so the first
    // component keeps the role.
    if (instance() && instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Registered() = this;
    eventSystem = GetComponent<engine::UiEventDispatcher>();
}

void QF_GUIEventSystemLock::SetDispatcherEnabled(bool enabled) {
    if (engine::UiEventDispatcher* dispatcher = eventSystem.get()) dispatcher->SetEnabled(enabled);
}

void QF_GUIEventSystemLock::LockForTime() {
    // A repeat call inside the window neither extends the lock nor starts another timer.
    if (locked) return;
    locked = true;
    SetDispatcherEnabled(false);
    // Without a runtime no timer is started, and the dispatcher stays off until Unlock is called.
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->timers().After(
            lockTimer, [this] { Unlock(); }, engine::Ref<engine::Object>(this));
}

void QF_GUIEventSystemLock::Unlock() {
    locked = false;
    SetDispatcherEnabled(true);
}

void QF_GUIEventSystemLock::Lock() {
    locked = true;
    SetDispatcherEnabled(false);
}

}  // namespace game
