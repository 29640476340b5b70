/*
 * Keeps pause and quit listeners in one process-wide record and calls them in the order they were
 * added. Both kinds draw ids from one counter, so Unsubscribe can search both lists without
 * knowing the kind.
 */
#include "engine/platform/app_events.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Listeners {
    std::vector<std::pair<AppEvents::Id, std::function<void(bool)>>> pause;
    std::vector<std::pair<AppEvents::Id, std::function<void()>>> quit;
    // Counting starts at 1, so a zero-initialised id matches no listener.
    AppEvents::Id next = 1;
};

Listeners& All() {
    // Built on first use, so static initialisers elsewhere can already subscribe.
    static Listeners listeners;
    return listeners;
}

// Calls a snapshot, skipping listeners removed meanwhile.
template <class List, class... Args>
void Emit(List& list, Args... args) {
    // The copy stays valid while listeners change the list; one added during the call waits for
    // the next emit.
    auto snapshot = list;
    for (auto& [id, fn] : snapshot) {
        bool still =
            std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == id; });
        if (still) fn(args...);
    }
}

}  // namespace

AppEvents::Id AppEvents::OnPause(std::function<void(bool)> listener) {
    Id id = All().next++;
    All().pause.emplace_back(id, std::move(listener));
    return id;
}

AppEvents::Id AppEvents::OnQuit(std::function<void()> listener) {
    Id id = All().next++;
    All().quit.emplace_back(id, std::move(listener));
    return id;
}

void AppEvents::Unsubscribe(Id id) {
    std::erase_if(All().pause, [&](const auto& e) { return e.first == id; });
    std::erase_if(All().quit, [&](const auto& e) { return e.first == id; });
}

void AppEvents::EmitPause(bool paused) {
    Emit(All().pause, paused);
}
void AppEvents::EmitQuit() {
    Emit(All().quit);
}

}  // namespace engine
