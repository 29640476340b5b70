/*
 * Settles where the game's lasting files go and reports whether a folder can take them. The
 * choice, whether its creation was tried and the reason it was found unwritable sit in one State
 * taken from the current world. Folder() fills the choice in from the environment unless SetFolder
 * came first. The two checks work on the folder they are given and leave the State alone, so a
 * caller has to pass a failure to MarkUnwritable itself.
 */
#include "engine/platform/files/persistent_data.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/system/log.h"
#include "engine/platform/system/world.h"
#include "engine/platform/files/file_system.h"

namespace engine {

namespace {

// A setting: a new world starts with the folder of the world around it.
struct State {
    static constexpr bool kInherited = true;
    std::optional<std::filesystem::path> chosen;  // set once Folder() or SetFolder ran
    bool created = false;                         // creation attempted for `chosen`
    std::optional<std::string> unwritable;        // MarkUnwritable's reason
};

State& state() {
    return World::Current().Get<State>();
}

}  // namespace

std::filesystem::path PersistentData::DefaultFolder() {
    // XDG base directories ignore relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "dicetower";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the working directory, giving
    // "./.local/share/dicetower".
    std::filesystem::path base = home && home[0] ? home : ".";
    return base / ".local" / "share" / "dicetower";
}

const std::filesystem::path& PersistentData::Folder() {
    State& s = state();
    if (!s.chosen) s.chosen = DefaultFolder();
    if (!s.created) {
        // Set before the attempt, so a folder that cannot be made is tried once and not at each
        // call; SetFolder or a reset allows another try.
        s.created = true;
        CreateFolders(*s.chosen);
    }
    return *s.chosen;
}

void PersistentData::SetFolder(std::filesystem::path folder) {
    state().chosen = std::move(folder);
    state().created = false;
    state().unwritable.reset();
}

std::optional<std::string> PersistentData::CheckWritable(const std::filesystem::path& folder) {
    std::string error;
    if (!CreateFolders(folder, &error)) return "cannot create it: " + error;
    if (::access(folder.c_str(), W_OK) != 0) return std::string("cannot write there: ") + ErrorText(errno);
    return std::nullopt;
}

void PersistentData::MarkUnwritable(std::string why) {
    state().unwritable = std::move(why);
}

const std::optional<std::string>& PersistentData::Unwritable() {
    return state().unwritable;
}

// A reference from Folder() must not be kept across this call: emptying `chosen` destroys the path
// it refers to.
void PersistentData::ResetToDefault() {
    state() = State{};
}

std::optional<std::string> PersistentData::CheckUsable(const std::filesystem::path& folder) {
    if (folder.empty()) return "the folder name is empty";
    std::error_code ec;
    // Only the last folder may be new: a mistyped parent must not grow a path from the root.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) return "cannot resolve it: " + ec.message();
    std::filesystem::path normal = absolute.lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();  // "dir/" names dir
    const std::filesystem::path parent = normal.parent_path();
    if (!parent.empty() && KindOf(parent) != FileKind::Folder)
        return "its parent folder " + parent.string() + " does not exist";
    std::string error;
    if (!CreateFolder(folder, &error)) return "cannot create it: " + error;
    // The process id keeps two running processes from probing with the same file name.
    std::filesystem::path probe = folder / (".dicetower-probe-" + std::to_string(::getpid()));
    if (!WriteFileAtomically(probe, "probe", &error)) return "cannot write there: " + error;
    // Emptied so that any text seen below comes from RemovePath, which also returns false, without
    // an error, when the probe is already gone.
    error.clear();
    if (!RemovePath(probe, &error) && !error.empty()) return "cannot remove files there: " + error;
    return std::nullopt;
}

}  // namespace engine
