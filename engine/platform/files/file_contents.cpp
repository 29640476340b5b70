/*
 * Reads a whole regular file into memory under a size limit. The path is opened once, and the type
 * check, size check and reading all use that descriptor. Every refusal passes through one helper
 * that sets the reason, and the descriptor is closed before returning.
 */
#include "engine/platform/files/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/files/file_system.h"

namespace engine {

std::optional<std::string> ReadFileContents(const std::filesystem::path& path, size_t maxBytes,
                                            std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO does not wait for a writer; what it is comes from
    // the open file itself, so nothing can take the name between the look and the read.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(errno == ENOENT ? "it does not exist" : ErrorText(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // The text is made before close, which may overwrite errno.
        std::string reason = ErrorText(errno);
        ::close(fd);
        return fail(reason);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode)                          ? "it is a folder"
                    : S_ISFIFO(st.st_mode)                       ? "it is a FIFO, not a file"
                    : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device, not a file"
                                                                 : "it is not a regular file");
    }
    auto tooLarge = [&] {
        return "it is larger than the " + std::to_string(maxBytes) + " bytes allowed";
    };
    // Checked before the reserve below, so an oversized file costs no memory. A file of exactly
    // `maxBytes` is accepted.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge());
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    // Reads until end of file instead of trusting the size from fstat, which serves only to
    // reserve space. An interrupted read is simply repeated.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string reason = ErrorText(errno);
            ::close(fd);
            return fail("cannot read it: " + reason);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk, so the text passes the limit by at most one buffer, 16384
        // bytes, before it is refused and discarded.
        if (text.size() > maxBytes) {  // it grew while we read
            ::close(fd);
            return fail(tooLarge());
        }
    }
    ::close(fd);
    return text;
}

}  // namespace engine
