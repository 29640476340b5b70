// DeviceFlush: the files WriteFileAtomically has replaced without waiting for the device (a
// Deferred write), and the one batched flush that makes them last through a power cut. A
// deferred write is already whole and in place for every reader and survives a killed process;
// only a power cut before the flush can take it back. The owner of the saves (the game
// manager) flushes at its durable moments and at most once every few seconds. Process-wide,
// main thread only; a flush runs to its end before the next can start.
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class DeviceFlush {
  public:
    // Remembers `path` (and its folder) for the next flush; nothing while switched off.
    static void Note(const std::filesystem::path& path);
    // Whether a deferred write waits for its flush.
    static bool Pending();
    // Syncs every noted file and folder to the device, once each, and forgets them. False
    // when one of them could not be synced (it is forgotten all the same: it is no worse off
    // than a file the device has not written yet).
    static bool Flush();

    // Scratch data (the tools' worker folders) needs no flush: switched off, Note forgets.
    static void SetEnabled(bool enabled);

    // Test seam: runs instead of each fsync, with the file or folder it syncs; returns its
    // result (0 for success). Empty: the real fsync.
    using SyncHook = std::function<int(const std::filesystem::path& path)>;
    static void SetSyncHook(SyncHook hook);
};

}  // namespace engine
