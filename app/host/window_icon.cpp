/*
 * Picks the icon's path by whether the game has an installed prefix, then loads the file; a failed
 * read, or a picture without exactly four channels, ends in one log line and an empty result.
 */
#include "app/host/window_icon.h"

#include "app/host/app_info.h"
#include "engine/platform/system/log.h"
#include "engine/render/png_file.h"

namespace app {

namespace {
constexpr const char* kIconInTheme = "share/icons/hicolor/64x64/apps/dicetower.png";
}  // namespace

std::string WindowIconFile() {
    const std::string prefix = InstalledPrefix();
    return prefix.empty() ? std::string(DICETOWER_ICON_FILE) : prefix + "/" + kIconInTheme;
}

std::optional<engine::Image> ReadWindowIcon(const std::string& file) {
    std::optional<engine::Image> icon = engine::ReadPng(file);
    if (!icon || icon->channels != 4) {
        engine::Log::Info("no window icon: " + file + " is missing or not a PNG picture");
        return std::nullopt;
    }
    return icon;
}

}  // namespace app
