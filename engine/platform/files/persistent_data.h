// PersistentData: the folder where the save file, the preferences and the analytics log live.
// $XDG_DATA_HOME/dicetower, else ~/.local/share/dicetower; the --data-dir option (SetFolder)
// overrides it. The folder is chosen at the first call of Folder() and created there; it stays
// the same unless SetFolder or ResetToDefault is called (tests). It belongs to the current
// world; a new runtime starts with the folder of the world it was made in.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class PersistentData {
  public:
    // The longest save or preferences file read: a real one is a few hundred bytes, and a
    // longer one is damage, set aside unread rather than loaded whole.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    // The folder, created on first use. A folder that cannot be created is still returned:
    // the start says so (CheckWritable, MarkUnwritable), and writes there fail.
    static const std::filesystem::path& Folder();
    // Overrides the folder; it is created on the next Folder() call.
    static void SetFolder(std::filesystem::path folder);
    // Back to the platform default, chosen again on the next Folder() call (tests).
    static void ResetToDefault();
    // The platform default, from the environment; nothing is created.
    static std::filesystem::path DefaultFolder();

    // Creates `folder` if needed (its parent must exist) and checks that a file can be written and removed there.
    // Nothing when usable, otherwise the reason.
    static std::optional<std::string> CheckUsable(const std::filesystem::path& folder);

    // A look that writes nothing (so costs a start nothing): `folder` exists, made when
    // missing, and this process may write there. Nothing when so, otherwise the reason.
    static std::optional<std::string> CheckWritable(const std::filesystem::path& folder);

    // The folder was found unable to hold files at the start (CheckWritable's reason): the save,
    // the preferences and the analytics log then skip their writes quietly, since the start has
    // said why once. SetFolder and ResetToDefault clear it.
    static void MarkUnwritable(std::string why);
    static const std::optional<std::string>& Unwritable();
};

}  // namespace engine
