#include "app/host/app_info.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/files/file_system.h"

namespace app {

namespace {

// <prefix>/share/dicetower beside an installed <prefix>/bin/dicetower, when it holds the data.
std::string InstalledAssetsDir() {
    const std::string prefix = InstalledPrefix();
    return prefix.empty() ? std::string() : prefix + "/share/dicetower";
}

}  // namespace

const char* InstalledPrefix() {
    static const std::string prefix = [] {
        char link[4096];
        const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof link) return std::string();
        const std::filesystem::path exe(std::string(link, static_cast<size_t>(length)));
        std::filesystem::path root = exe.parent_path().parent_path();
        if (engine::KindOf(root / "share" / "dicetower" / "Resources") != engine::FileKind::Folder)
            return std::string();
        return root.string();
    }();
    return prefix.c_str();
}

const char* Version() {
    return DICETOWER_VERSION;
}

const char* BuiltInAssetsDir() {
    // An installed game reads its own copy; a build tree reads the source folder's.
    static const std::string dir = [] {
        std::string installed = InstalledAssetsDir();
        return installed.empty() ? std::string(DICETOWER_ASSETS_DIR) : installed;
    }();
    return dir.c_str();
}

const char* AtlasCacheDir() {
    // Only a build tree keeps one: an installed game has no folder of its own to put it in.
    static const std::string dir = InstalledAssetsDir().empty() ? DICETOWER_ATLAS_CACHE_DIR : "";
    return dir.c_str();
}

}  // namespace app
