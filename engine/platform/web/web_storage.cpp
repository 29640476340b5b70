/*
 * Backs a folder of Emscripten's in-memory file system with IndexedDB. Mount starts an
 * asynchronous load that reports to dicetower_storage_mounted; RequestSync starts saves that
 * report to dicetower_storage_synced. Both sides share one StorageState, whose SyncQueue decides
 * when a save may start.
 */
#include "engine/platform/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/platform/log.h"

namespace engine {

namespace {

struct StorageState {
    SyncQueue queue;
    std::function<void(bool)> ready;
    int finished = 0;
    int failed = 0;
    bool mounted = false;
};

StorageState& State() {
    static StorageState state;
    return state;
}

}  // namespace

// FS.syncfs(false) copies memory to IndexedDB; its callback reports back. It must not overlap
// itself, which SyncQueue sees to.
EM_JS(void, web_storage_start_sync, (), {
    FS.syncfs(
        false, function(error) {
            if (error) console.error("dicetower: saving to the browser's storage failed: " + error);
            _dicetower_storage_synced(error ? 0 : 1);
        });
});

EM_JS(void, web_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    try {
        // Throws when the folder already exists, which does not hinder mounting on it.
        FS.mkdir(path);
    } catch (e) {
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("dicetower: no browser storage; progress lasts this visit only");
        _dicetower_storage_mounted(0);
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error) console.warn("dicetower: the browser's storage could not be read: " + error);
            _dicetower_storage_mounted(error ? 0 : 1);
        });
});

extern "C" {
EMSCRIPTEN_KEEPALIVE void dicetower_storage_mounted(int ok) {
    StorageState& s = State();
    s.mounted = ok != 0;
    // Emptied before the call, so the callback runs once per Mount and may itself call Mount
    // again.
    if (auto ready = std::exchange(s.ready, {})) ready(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void dicetower_storage_synced(int ok) {
    StorageState& s = State();
    ++s.finished;
    if (!ok) ++s.failed;
    // A failed save also finishes here, so the queue moves on and can start the next one.
    if (s.queue.Finish()) web_storage_start_sync();
}
}

void WebStorage::Mount(const std::string& folder, std::function<void(bool ok)> ready) {
    State().ready = std::move(ready);
    web_storage_mount(folder.c_str());
}

void WebStorage::RequestSync() {
    StorageState& s = State();
    // Requests before the load succeeds are dropped, not queued. After a failed load nothing is
    // saved, so stored data that could not be read is not overwritten.
    if (!s.mounted) return;
    if (s.queue.Request()) web_storage_start_sync();
}

const SyncQueue& WebStorage::queue() {
    return State().queue;
}

int WebStorage::finished() {
    return State().finished;
}

int WebStorage::failed() {
    return State().failed;
}

}  // namespace engine
