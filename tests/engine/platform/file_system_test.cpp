// The file-system calls the game's folders go through: what each answers for a file, a folder,
// a link and a missing name, and how each fails.
#include "engine/platform/files/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;
using engine::FileKind;

// The temporary stream closes at the end of the statement, so the text is in the file before a
// caller asks for its size. An existing file is replaced, and a failure to open goes unreported.
void Touch(const fs::path& file, const std::string& text = "x") {
    std::ofstream(file) << text;
}

TEST(FileSystemTest, KindsFollowLinksOrLookAtTheNameItself) {
    testenv::TempFolder temp;
    const fs::path file = temp.path() / "file", folder = temp.path() / "folder";
    Touch(file, "four");
    fs::create_directory(folder);
    fs::create_symlink(folder, temp.path() / "to-folder");
    fs::create_symlink(temp.path() / "nothing", temp.path() / "dangling");
    struct Case {
        const char* name;
        // kind is the answer after following links, entry the answer for the name itself. They
        // differ only for the two links: the dangling one is Missing when followed but still a
        // Link as an entry.
        FileKind kind, entry;
    };
    // The last name goes through a regular file as if it were a folder. The system reports that
    // differently from an absent name, yet both count as Missing.
    for (const Case& c : {Case{"file", FileKind::File, FileKind::File},
                          Case{"folder", FileKind::Folder, FileKind::Folder},
                          Case{"to-folder", FileKind::Folder, FileKind::Link},
                          Case{"dangling", FileKind::Missing, FileKind::Link},
                          Case{"missing", FileKind::Missing, FileKind::Missing},
                          Case{"file/below", FileKind::Missing, FileKind::Missing}}) {
        EXPECT_EQ(engine::KindOf(temp.path() / c.name), c.kind) << c.name;
        EXPECT_EQ(engine::EntryKindOf(temp.path() / c.name), c.entry) << c.name;
    }
    // The size comes back in something that can also be empty, so a folder or a missing name is
    // told apart from a file of zero bytes.
    EXPECT_EQ(engine::RegularFileSize(file), 4u);
    EXPECT_FALSE(engine::RegularFileSize(folder));
    EXPECT_FALSE(engine::RegularFileSize(temp.path() / "missing"));
}

TEST(FileSystemTest, CreateFoldersMakesEveryMissingLevelAndRefusesAFileInTheWay) {
    testenv::TempFolder temp;
    std::string error;
    // Three levels are made in one call, and the trailing slash must not count as a further,
    // nameless level.
    EXPECT_TRUE(engine::CreateFolders(temp.path() / "a" / "b" / "c/", &error)) << error;
    EXPECT_EQ(engine::KindOf(temp.path() / "a" / "b" / "c"), FileKind::Folder);
    EXPECT_TRUE(engine::CreateFolders(temp.path() / "a" / "b"));  // already there
    // The path steps into a, which the first call made, and back out, so the new folder lands
    // beside a and not inside it.
    EXPECT_TRUE(engine::CreateFolders(temp.path() / "a" / ".." / "d"));
    EXPECT_EQ(engine::KindOf(temp.path() / "d"), FileKind::Folder);

    Touch(temp.path() / "file");
    // An existing folder counts as success, but an existing file of that name does not. The
    // expected text is the system's own message for the error.
    EXPECT_FALSE(engine::CreateFolders(temp.path() / "file", &error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_FALSE(engine::CreateFolders(temp.path() / "file" / "below", &error));
    EXPECT_FALSE(error.empty());
    // One level only: the parent must be there.
    EXPECT_FALSE(engine::CreateFolder(temp.path() / "x" / "y", &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_TRUE(engine::CreateFolder(temp.path() / "x"));
    // Repeating the call on a folder that is already there succeeds, so callers need not check
    // first.
    EXPECT_TRUE(engine::CreateFolder(temp.path() / "x"));
}

TEST(FileSystemTest, RemoveTellsARemovalFromAMissingNameAndAFailure) {
    testenv::TempFolder temp;
    Touch(temp.path() / "file");
    fs::create_directories(temp.path() / "full" / "inside");
    std::string error;
    // True means that something was removed. False covers both a missing name and a failure, and
    // only the error text separates them: it stays empty for the missing name.
    EXPECT_TRUE(engine::RemovePath(temp.path() / "file", &error));
    EXPECT_FALSE(engine::RemovePath(temp.path() / "file", &error));
    EXPECT_EQ(error, "");  // missing is no failure
    // Removal does not descend: a folder with something in it is refused and kept. The empty
    // folder inside it can then be removed by the same call that removes files.
    EXPECT_FALSE(engine::RemovePath(temp.path() / "full", &error));
    EXPECT_EQ(error, "Directory not empty");
    EXPECT_TRUE(engine::RemovePath(temp.path() / "full" / "inside"));

    Touch(temp.path() / "from", "moved");
    Touch(temp.path() / "to", "old");
    // The rename replaces an existing target. The size proves it: 5 bytes for "moved", where "old"
    // had 3.
    EXPECT_TRUE(engine::RenamePath(temp.path() / "from", temp.path() / "to"));
    EXPECT_EQ(engine::RegularFileSize(temp.path() / "to"), 5u);
    // The first rename used up the source, so the same call now fails for want of it.
    EXPECT_FALSE(engine::RenamePath(temp.path() / "from", temp.path() / "to", &error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(FileSystemTest, FolderEntriesNamesWhatIsInsideAndNothingForAMissingFolder) {
    testenv::TempFolder temp;
    Touch(temp.path() / "b");
    fs::create_directory(temp.path() / "a");
    std::vector<std::string> names = engine::FolderEntries(temp.path());
    // A directory listing comes in no promised order, so the names are sorted before they are
    // compared. They are bare names, without the folder's path.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(engine::FolderEntries(temp.path() / "missing").empty());
    // b is a file, and asking for its entries gives an empty list just as a missing folder does. A
    // caller that must tell these from an empty folder has to ask for the kind.
    EXPECT_TRUE(engine::FolderEntries(temp.path() / "b").empty());
}

}  // namespace
