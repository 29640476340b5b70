#include "app/host/app_info.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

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
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return std::string();
        std::filesystem::path root = exe.parent_path().parent_path();
        if (!std::filesystem::is_directory(root / "share" / "dicetower" / "Resources", ec))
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
