// ClaimDataFolder: how a start of the game takes its data folder: the folder's lock first, and
// only then the look at whether the folder can hold files. The holder of the lock clears
// leftovers (an interrupted folder check's file among them), so a copy that checked before
// locking could lose its check's file to the other copy and blame the folder. Used once per run
// by RunMain; the lock it returns lives for the run.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/files/data_folder_lock.h"

namespace app {

struct DataFolderClaim {
    std::optional<engine::DataFolderLock> lock;  // none when it could not be taken
    int refusal = 0;        // the exit status when the game must not start (2), else 0
    std::string problem;    // why, when refused or played without the lock
    // Set when the default folder cannot hold files: the one line the log gets about it (the
    // player is told on screen); the start goes on.
    std::optional<std::string> unwritable;
};

// The folder of --data-dir (`dataDir`) or the default one, made when missing, locked and, for
// --data-dir, checked. Another copy holding it refuses the start naming that copy; a --data-dir
// that cannot hold files refuses it naming the folder; a lock that cannot be taken for another
// reason is only reported (its writers log their own failures).
DataFolderClaim ClaimDataFolder(const std::optional<std::string>& dataDir);

}  // namespace app
