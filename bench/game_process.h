// Runs of the `dicetower` binary for the benchmarks: each in a scratch data folder of its own,
// so that no benchmark reads or writes the player's save, preferences or analytics file.
// Header only; the tests use it too.
#pragma once

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace bench {

// A new empty folder under the system's temporary folder, removed with its contents.
class ScratchDataFolder {
  public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dicetower-bench-XXXXXX");
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// build/app/dicetower, found from this program's own place in the build folder.
inline std::filesystem::path GameBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / "dicetower";
}

// `binary` with `options` and --data-dir `data`.
inline std::vector<std::string> GameCommand(const std::filesystem::path& binary,
                                            const std::vector<std::string>& options,
                                            const ScratchDataFolder& data) {
    std::vector<std::string> command{binary.string()};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back("--data-dir");
    command.push_back(data.path().string());
    return command;
}

// The start-up benchmark's run: to the first presented frame, offscreen.
inline std::vector<std::string> StartUpCommand(const std::filesystem::path& binary,
                                               const ScratchDataFolder& data) {
    return GameCommand(binary, {"--offscreen", "--frames", "1"}, data);
}

// Starts the command and waits for it: its exit status, or -1 when it could not be started or
// did not exit normally.
inline int RunAndWait(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bench
