#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp.string());
    size_t written = 0;
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            bool result = fail("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return result;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        bool result = fail("cannot flush " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        bool result = fail("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return result;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
