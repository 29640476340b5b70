#include "app/host/data_folder_claim.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/files/persistent_data.h"

namespace app {

DataFolderClaim ClaimDataFolder(const std::optional<std::string>& dataDir) {
    DataFolderClaim claim;
    bool busy = false;
    if (!dataDir) {
        const std::filesystem::path folder = engine::PersistentData::Folder();
        claim.lock = engine::DataFolderLock::Acquire(folder, &claim.problem, &busy);
        // Not the player's choice of folder, so no refusal: play goes on, keeping nothing, and
        // says so once (the writers stay quiet).
        if (!busy)
            if (auto why = engine::PersistentData::CheckWritable(folder)) {
                claim.unwritable = "the data folder " + folder.string() + " cannot hold files (" +
                                   *why + "): progress will not be kept";
                engine::PersistentData::MarkUnwritable(*why);
            }
    } else {
        // Only the last folder may be new (CheckUsable's rule); a folder that cannot be made
        // cannot be locked, and CheckUsable says why.
        std::error_code ec;
        if (!dataDir->empty()) std::filesystem::create_directory(*dataDir, ec);
        claim.lock = engine::DataFolderLock::Acquire(*dataDir, &claim.problem, &busy);
        if (!busy) {
            if (auto why = engine::PersistentData::CheckUsable(*dataDir)) {
                claim.lock.reset();
                claim.refusal = 2;
                claim.problem = "--data-dir " + *dataDir + " is not usable: " + *why;
                return claim;
            }
            engine::PersistentData::SetFolder(*dataDir);
        }
    }
    if (busy) {
        claim.refusal = 2;
        claim.problem += "; quit it first";
    } else if (claim.lock) {
        claim.problem.clear();
    }
    return claim;
}

}  // namespace app
