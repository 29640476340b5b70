#include "engine/platform/files/device_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace engine {

namespace {

struct FlushState {
    std::vector<std::filesystem::path> files;  // in the order of their first write
    bool enabled = true;
    DeviceFlush::SyncHook hook;
};

FlushState& PendingFlushes() {
    static FlushState state;
    return state;
}

int Sync(const std::filesystem::path& path, int flags) {
    if (PendingFlushes().hook) return PendingFlushes().hook(path);
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    ::close(fd);
    return result;
}

}  // namespace

void DeviceFlush::Note(const std::filesystem::path& path) {
    FlushState& s = PendingFlushes();
    if (!s.enabled) return;
    for (const auto& known : s.files)
        if (known == path) return;
    s.files.push_back(path);
}

bool DeviceFlush::Pending() {
    return !PendingFlushes().files.empty();
}

bool DeviceFlush::Flush() {
    std::vector<std::filesystem::path> files = std::exchange(PendingFlushes().files, {});
    std::vector<std::filesystem::path> folders;
    bool ok = true;
    for (const auto& file : files) {
        // A file replaced again since, or removed, syncs whatever now holds the name.
        if (Sync(file, O_RDONLY) != 0) ok = false;
        std::filesystem::path folder = file.parent_path();
        if (folder.empty()) folder = ".";
        bool seen = false;
        for (const auto& f : folders) seen = seen || f == folder;
        if (!seen) folders.push_back(folder);
    }
    // The folders last: the renames of the files are what a power cut would undo.
    for (const auto& folder : folders)
        if (Sync(folder, O_RDONLY | O_DIRECTORY) != 0) ok = false;
    return ok;
}

void DeviceFlush::SetEnabled(bool enabled) {
    PendingFlushes().enabled = enabled;
    if (!enabled) PendingFlushes().files.clear();
}

void DeviceFlush::SetSyncHook(SyncHook hook) {
    PendingFlushes().hook = std::move(hook);
}

}  // namespace engine
