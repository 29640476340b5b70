/*
 * Keeps one process-wide listener in a function-local static, built on first use, and calls it
 * with each path reported as written.
 */
#include "engine/platform/file_writes.h"

#include <utility>

namespace engine {

namespace {

FileWrites::Listener& Installed() {
    static FileWrites::Listener listener;
    return listener;
}

}  // namespace

FileWrites::Listener FileWrites::SetListener(Listener listener) {
    return std::exchange(Installed(), std::move(listener));
}

void FileWrites::NotifyWritten(const std::filesystem::path& path) {
    // Calling an empty std::function throws, hence the test.
    if (Installed()) Installed()(path);
}

}  // namespace engine
