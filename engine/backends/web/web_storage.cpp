#include "engine/backends/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/platform/system/log.h"

namespace engine {

namespace {

// A copy that has not ended by then is failed and tried again with the next save.
constexpr int kSyncTimeoutMs = 5000;
// A failed copy is tried again this long after, twice as long after each further failure.
constexpr int kRetryFirstMs = 1000;
constexpr int kRetryLongestMs = 32000;
// Stored contents past this are not ours: the game's own files are far smaller, and what the
// game reads it bounds itself, more tightly (PersistentData::kMaxFileBytes).
constexpr size_t kMaxRecordBytes = 16u << 20;

struct StorageState {
    SyncQueue queue;
    std::function<void(bool)> ready;
    int finished = 0;
    int failed = 0;
    int retryMs = 0;  // the pause before the next try of a failed copy; 0 after a success
    bool retrying = false;
    bool mounted = false;
};

StorageState& State() {
    static StorageState state;
    return state;
}

}  // namespace

// The browser's side, one object on Module: a lock so that one tab at a time holds the save;
// a check of the stored records before each copy (all of each before the mount, the times
// before a save's), so a record we did not write (a wrong type, a missing field, huge
// contents) is mended or removed instead of stopping the copy;
// a cached connection dropped when the browser closes it (site data cleared); and a time
// limit on each copy. Stored records are read by their names in quotes: the optimiser keeps
// those as they are.
EM_JS(void, web_storage_install, (const char* folder, int timeout_ms, int max_bytes), {
    var path = UTF8ToString(folder);
    var storeName = IDBFS.DB_STORE_NAME;
    var FILE_MODE = 33188;  // a regular file, rw-r--r--

    // The second store: the save and the preferences as text in localStorage, written at once
    // (no copy to wait for) before every copy to IndexedDB and when the page is hidden. A start
    // takes a file from it when IndexedDB has no copy of that file as new.
    var SECOND = "dicetower-files", SECOND_FILES = ["qfpp", "preferences.json"], SECOND_MAX = 65536;
    function keepSecond() {
        var files = {"time" : Date.now()};
        SECOND_FILES.forEach(function(name) {
            try {
                var text = UTF8ArrayToString(FS.readFile(path + "/" + name), 0);
                if (text.length <= SECOND_MAX) files[name] = text;
            } catch (e) {
            }
        });
        try {
            window["localStorage"].setItem(SECOND, JSON.stringify(files));
        } catch (e) {  // full too, or no localStorage: IndexedDB's copy is all there is
        }
    }
    // True when it took a file: IndexedDB then lags behind and is copied to at once.
    function takeSecond() {
        var files = null, took = false;
        try {
            files = JSON.parse(window["localStorage"].getItem(SECOND));
        } catch (e) {
        }
        if (!files || typeof files !== "object" || typeof files["time"] !== "number") return false;
        SECOND_FILES.forEach(function(name) {
            var text = files[name], file = path + "/" + name, stored = null;
            if (typeof text !== "string" || text.length > SECOND_MAX) return;
            try {
                stored = FS.stat(file);
            } catch (e) {
            }
            if (stored && stored.mtime.getTime() >= files["time"]) return;
            try {
                if (stored && UTF8ArrayToString(FS.readFile(file), 0) === text) return;
                FS.writeFile(file, text);
                took = true;
                console.warn("dicetower: " + name + " taken from the page's second store " +
                             "(the browser's storage held " + (stored ? "an older one" : "none") + ")");
            } catch (e) {
            }
        });
        return took;
    }
    function saveWhenHidden() {
        keepSecond();
        _dicetower_storage_flush();
    }
    window.addEventListener("pagehide", saveWhenHidden);
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") saveWhenHidden();
    });

    function forget(db) {
        if (IDBFS.dbs[path] === db) delete IDBFS.dbs[path];
        try {
            db.close();
        } catch (e) {
        }
    }
    function connect(done) {
        IDBFS.getDB(path, function(error, db) {
            if (error) return done(error);
            if (!db.dicetowerWatched) {
                db.dicetowerWatched = true;
                db.onclose = function() { forget(db); };
                db.onversionchange = function() { forget(db); };
            }
            done(null, db);
        });
    }

    // Why a stored record is not one we wrote, or "" when it is.
    function fault(key, value, folders) {
        if (typeof key !== "string" || key.indexOf(path + "/") !== 0) return "a name outside " + path;
        var parts = key.slice(path.length + 1).split("/");
        for (var i = 0; i < parts.length; i++)
            if (parts[i] === "" || parts[i] === "." || parts[i] === "..") return "a broken name";
        var parent = key.slice(0, key.lastIndexOf("/"));
        if (parent !== path && !folders[parent]) return "no folder holds it";
        if (!value || typeof value !== "object") return "not a record";
        var time = value["timestamp"];
        if (!(time instanceof Date) || !isFinite(time.getTime())) return "its time is not a date";
        var mode = value["mode"];
        if (typeof mode !== "number" || !Number.isInteger(mode) || mode < 0 || mode > 65535)
            return "its mode is not a number";
        if (FS.isDir(mode)) {
            folders[key] = true;
            return "";
        }
        if (!FS.isFile(mode)) return "its mode is neither a file's nor a folder's";
        // The in-memory files hand over Int8Array or Uint8Array views, by how they were written.
        var contents = value["contents"];
        if (!ArrayBuffer.isView(contents) || contents.BYTES_PER_ELEMENT !== 1)
            return "its contents are not bytes";
        if (contents.length > max_bytes) return "its contents are over " + max_bytes + " bytes";
        return "";
    }

    // Checks every stored record. A bad one that still holds bytes under a good name is
    // stored again as a plain file, for the game's own reader to judge as it judges any file;
    // any other is removed. One console line each.
    function clean(db, done) {
        var transaction;
        try {
            transaction = db.transaction([storeName], "readwrite");
        } catch (e) {
            return done(e);
        }
        var folders = {};
        var request = transaction.objectStore(storeName).openCursor();
        request.onsuccess = function() {
            var cursor = request.result;
            if (!cursor) return;
            var key = cursor.key, value = cursor.value, why = fault(key, value, folders);
            if (why) {
                var file = {"timestamp" : new Date(), "mode" : FILE_MODE,
                            "contents" : value && value["contents"]};
                var keep = !fault(key, file, folders);
                console.warn("dicetower: the stored record " + String(key).slice(0, 200) +
                             " is not as the game wrote it (" + why + "); " +
                             (keep ? "kept its bytes as a plain file" : "removed it"));
                if (keep)
                    cursor.update(file);
                else
                    cursor.delete();
            }
            cursor.continue();
        };
        transaction.oncomplete = function() { done(null); };
        transaction.onabort = function() { done(transaction.error || "the check was aborted"); };
    }

    // Before a save's copy only the times matter (the copy compares them as dates, and one that
    // is not a date threw inside it), and the index holds them: a look at it, without reading
    // any file's bytes.
    function cleanTimes(db, done) {
        var transaction;
        try {
            transaction = db.transaction([storeName], "readwrite");
        } catch (e) {
            return done(e);
        }
        var store = transaction.objectStore(storeName);
        var request = store.index("timestamp").openKeyCursor();
        request.onsuccess = function() {
            var cursor = request.result;
            if (!cursor) return;
            if (!(cursor.key instanceof Date)) {
                console.warn("dicetower: the stored record " + String(cursor.primaryKey).slice(0, 200) +
                             " is not as the game wrote it (its time is not a date); removed it");
                store.delete(cursor.primaryKey);
            }
            cursor.continue();
        };
        transaction.oncomplete = function() { done(null); };
        transaction.onabort = function() { done(transaction.error || "the check was aborted"); };
    }

    // One copy (populate: storage to memory), failed when it takes longer than the limit.
    function copyOnce(populate, done) {
        var over = false, connection = null;
        var timer = setTimeout(function() {
            finish("it did not finish in " + timeout_ms + " ms");
        }, timeout_ms);
        function finish(error) {
            if (over) return;
            over = true;
            clearTimeout(timer);
            if (error && connection) forget(connection);  // reopened by the next copy
            done(error);
        }
        connect(function(error, db) {
            if (error) return finish(error);
            connection = db;
            (populate ? clean : cleanTimes)(db, function(error) {
                if (error) return finish(error);
                try {
                    FS.syncfs(populate, function(error) { finish(error); });
                } catch (e) {
                    finish(e);
                }
            });
        });
    }
    // A failed copy is tried once more on a fresh connection: a closed one is the usual cause.
    function copy(populate, done) {
        copyOnce(populate, function(error) {
            if (!error) return done(null);
            copyOnce(populate, done);
        });
    }

    function mount() {
        try {
            FS.mkdir(path);
        } catch (e) {
        }
        try {
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            console.warn("dicetower: no browser storage; progress lasts this visit only");
            takeSecond();
            _dicetower_storage_mounted(0);
            return;
        }
        copy(true, function(error) {
            if (error) console.warn("dicetower: the browser's storage could not be read: " + error);
            var took = takeSecond();
            _dicetower_storage_mounted(error ? 0 : 1);
            if (took) _dicetower_storage_flush();
        });
    }

    // The notice of a save that did not land; gone with the next one that does.
    function notice(shown) {
        var page = window["dicetowerPage"];
        if (page && page["showNotice"])
            page["showNotice"](shown ? "Progress not saved: the browser's storage is full" : "");
    }
    Module["dicetowerStorage"] = {
        "sync" : function() {
            keepSecond();
            copy(false, function(error) {
                // Kept from the console's errors: it is the player's notice, and tried again.
                if (error) console.warn("dicetower: saving to the browser's storage failed: " + error);
                notice(!!error);
                _dicetower_storage_synced(error ? 0 : 1);
            });
        },
        "retry" : function(ms) { setTimeout(_dicetower_storage_retry, ms); }
    };

    // One tab holds the save; it keeps the lock until it closes. A later tab waits, says so,
    // and reads the storage only once it holds the lock, so it never starts from a stale copy.
    var locks = navigator["locks"];
    if (!locks) return mount();
    function holdWhileOpen() {
        mount();
        return new Promise(function() {});
    }
    locks["request"]("dicetower-save", {"ifAvailable" : true}, function(lock) {
        if (lock) return holdWhileOpen();
        console.log("dicetower: open in another tab; waiting for it to close");
        var page = window["dicetowerPage"];
        if (page) page["showMessage"](page["text"]("otherTab"));
        locks["request"]("dicetower-save", holdWhileOpen);
        return null;
    });
});

EM_JS(void, web_storage_start_sync, (), { Module["dicetowerStorage"]["sync"](); });
EM_JS(void, web_storage_retry_after, (int ms), { Module["dicetowerStorage"]["retry"](ms); });

extern "C" {
EMSCRIPTEN_KEEPALIVE void dicetower_storage_mounted(int ok) {
    StorageState& s = State();
    s.mounted = ok != 0;
    if (auto ready = std::exchange(s.ready, {})) ready(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void dicetower_storage_synced(int ok) {
    StorageState& s = State();
    ++s.finished;
    if (!ok) ++s.failed;
    if (s.queue.Finish()) {
        web_storage_start_sync();
    } else if (!ok && !s.retrying) {
        // Nothing newer to copy: the same copy again, after a longer pause each time.
        s.retryMs = s.retryMs ? std::min(2 * s.retryMs, kRetryLongestMs) : kRetryFirstMs;
        s.retrying = true;
        web_storage_retry_after(s.retryMs);
    }
    if (ok) s.retryMs = 0;
}
EMSCRIPTEN_KEEPALIVE void dicetower_storage_retry() {
    State().retrying = false;
    WebStorage::RequestSync();
}
// The page is being hidden or closed: the folder is copied again even when nothing changed, so
// a store emptied under the page (site data cleared) holds the record once more.
EMSCRIPTEN_KEEPALIVE void dicetower_storage_flush() {
    WebStorage::RequestSync();
}
}

void WebStorage::Mount(const std::string& folder, std::function<void(bool ok)> ready) {
    State().ready = std::move(ready);
    web_storage_install(folder.c_str(), kSyncTimeoutMs,
                        static_cast<int>(kMaxRecordBytes));
}

void WebStorage::RequestSync() {
    StorageState& s = State();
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
