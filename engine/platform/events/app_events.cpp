/*
 * Keeps pause and quit handlers in a record owned by the current World and calls them in the order
 * they were added. Registering, removing and emitting each look that world up afresh, so a handler
 * has to be removed while the world it was registered in is current. Ids count from 1 in each
 * world, and the same number can belong to different handlers in two worlds.
 */
#include "engine/platform/events/app_events.h"

#include <algorithm>
#include <vector>

#include "engine/platform/system/world.h"

namespace engine {

namespace {

struct Handlers {
    std::vector<std::pair<AppEvents::Id, std::function<void(bool)>>> pause;
    std::vector<std::pair<AppEvents::Id, std::function<void()>>> quit;
    AppEvents::Id next = 1;
};

Handlers& handlers() {
    return World::Current().Get<Handlers>();
}

template <class List>
bool Contains(const List& list, AppEvents::Id id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == id; });
}

}  // namespace

AppEvents::Id AppEvents::OnPause(std::function<void(bool)> handler) {
    // Both kinds share this counter, so Remove can search both lists by id alone.
    Id id = handlers().next++;
    handlers().pause.emplace_back(id, std::move(handler));
    return id;
}

AppEvents::Id AppEvents::OnQuit(std::function<void()> handler) {
    Id id = handlers().next++;
    handlers().quit.emplace_back(id, std::move(handler));
    return id;
}

void AppEvents::Remove(Id id) {
    std::erase_if(handlers().pause, [&](const auto& e) { return e.first == id; });
    std::erase_if(handlers().quit, [&](const auto& e) { return e.first == id; });
}

void AppEvents::EmitPause(bool paused) {
    // If the first of two handlers removes the second, the copy still holds the second, but the
    // check against the live list skips it.
    auto snapshot = handlers().pause;
    for (auto& [id, handler] : snapshot)
        if (Contains(handlers().pause, id)) handler(paused);
}

void AppEvents::EmitQuit() {
    auto snapshot = handlers().quit;
    for (auto& [id, handler] : snapshot)
        if (Contains(handlers().quit, id)) handler();
}

int AppEvents::HandlerCount() {
    // An object registered for both kinds counts twice.
    return static_cast<int>(handlers().pause.size() + handlers().quit.size());
}

}  // namespace engine
