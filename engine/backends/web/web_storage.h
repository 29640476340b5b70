// WebStorage: the persistent folder of the web page, an in-memory folder mounted on the
// browser's IndexedDB. Mount waits until this tab holds the save (one tab at a time; a later
// one says the game is open elsewhere and waits), reads what IndexedDB held into the folder,
// then calls `ready`; RequestSync copies the folder back to IndexedDB. The copy is
// asynchronous, so at most one runs at a time and requests meanwhile queue one more
// (SyncQueue): the last save always lands. A copy that fails or takes too long is counted in
// failed(), shown to the player ("Progress not saved: the browser's storage is full") and tried
// again after 1 s, 2 s, 4 s... (at most 32 s) until one lands. Each copy first writes the save
// and the preferences to a second, small store (localStorage), which a start reads when
// IndexedDB has nothing as new; the page's hiding or closing copies the folder again even when
// nothing changed. One per page.
#pragma once

#include <functional>
#include <string>

#include "engine/backends/web/sync_queue.h"

namespace engine {

class WebStorage {
  public:
    // `ready(true)` once the stored files are in `folder`; false when IndexedDB is not
    // available (private windows): the game then plays with a folder that lasts the visit.
    static void Mount(const std::string& folder, std::function<void(bool ok)> ready);
    // Copies the folder to IndexedDB now, or after the copy that is running.
    static void RequestSync();

    static const SyncQueue& queue();
    // Copies that have ended, and those of them that failed.
    static int finished();
    static int failed();
};

}  // namespace engine
