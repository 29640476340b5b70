/*
 * Holds the process's single write listener in a function-local static and passes each written
 * path to it.
 */
#include "engine/platform/files/file_writes.h"

#include <utility>

namespace engine {

namespace {

FileWrites::Listener& InstalledListener() {
    static FileWrites::Listener listener;
    return listener;
}

}  // namespace

FileWrites::Listener FileWrites::SetListener(Listener listener) {
    // Hands back the old listener so the caller can restore it later.
    return std::exchange(InstalledListener(), std::move(listener));
}

void FileWrites::NotifyWritten(const std::filesystem::path& path) {
    if (InstalledListener()) InstalledListener()(path);
}

}  // namespace engine
