// FileWrites: tells one listener after every file that WriteFileAtomically has replaced, so a
// backend whose files live in memory (the web page's persistent folder) can copy them to lasting
// storage right after each save. Process-wide: the backend that installs it owns the process's
// files. No listener by default. Main thread only.
#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class FileWrites {
  public:
    using Listener = std::function<void(const std::filesystem::path& path)>;
    // Replaces the listener (empty: none); returns the one it replaces.
    static Listener SetListener(Listener listener);
    // Called by the writers once `path` holds its new contents.
    static void NotifyWritten(const std::filesystem::path& path);
};

}  // namespace engine
