// Whole-file writes, careful reads and moving files aside.
#include "engine/platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/system/clock.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;
using engine::FileText;

// Directory iteration has no defined order, so the names are sorted. Comparing the complete list
// is what exposes a leftover temporary file.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, TwoWritersAtOnceEachLeaveTheirWholeText) {
    testenv::TempFolder temp;
    const fs::path file = temp.path() / "qfpp";
    const std::string first = "first writer's text";
    const std::string second = "the second writer's much longer text";
    bool inner = false;
    // The second writer saves the same file while the first holds its temporary file.
    engine::SetAtomicWriteCutIn([&] { inner = engine::WriteFileAtomically(file, second); });
    std::string error;
    // This write sets off the cut-in, which completes the second writer's save in the middle of
    // it. The outer rename therefore comes last and `first` is what remains.
    EXPECT_TRUE(engine::WriteFileAtomically(file, first, &error)) << error;
    // Starts out false, so this also proves that the cut-in ran.
    EXPECT_TRUE(inner);
    // The later rename wins, with its whole text and nothing of the other's.
    EXPECT_EQ(engine::ReadWholeFile(file), first);
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"qfpp"});
}

TEST(AtomicFileTest, NoTemporaryFileIsLeftBehindWhateverStepFails) {
    testenv::TempFolder temp;
    const fs::path file = temp.path() / "prefs";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));
    // A temporary name of an older version, or a crashed writer's, is neither used nor harmed.
    ASSERT_TRUE(engine::WriteFileAtomically(temp.path() / "prefs.tmp", "stale"));
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Flush,
                       engine::AtomicWriteFault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Lives for one pass only, so each step fails on its own and the write after the loop
        // works again.
        engine::ScopedAtomicWriteFault failing(fault);
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(file, "new", &error));
        EXPECT_FALSE(error.empty());
        // The target changes only by the final rename, so a failure at any of the three steps must
        // leave the old text whole.
        EXPECT_EQ(engine::ReadWholeFile(file), "old");
        EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"prefs", "prefs.tmp"}));
    }
    EXPECT_TRUE(engine::WriteFileAtomically(file, "new"));
    EXPECT_EQ(engine::ReadWholeFile(file), "new");
    EXPECT_EQ(engine::ReadWholeFile(temp.path() / "prefs.tmp"), "stale");
}

TEST(AtomicFileTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    testenv::TempFolder temp;
    const fs::path file = temp.path() / "f";
    struct Case {
        const char* what;
        // Runs on a path that has just been cleared. An ASSERT in here returns from the lambda
        // alone, and the checks in the loop still follow.
        std::function<void()> make;
        FileText::Status status;
        const char* error;
    };
    const Case cases[] = {
        {"missing", [] {}, FileText::Status::Missing, ""},
        {"empty file", [&] { ASSERT_TRUE(engine::WriteFileAtomically(file, "")); },
         FileText::Status::Read, ""},
        {"folder", [&] { fs::create_directories(file / "inside"); }, FileText::Status::Unreadable,
         "a folder"},
        // Opening a FIFO for reading waits for a writer: this would hang.
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, FileText::Status::Unreadable,
         "a FIFO"},
        {"link to a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink(temp.path() / "pipe", file);
         },
         FileText::Status::Unreadable, "a FIFO"},
        {"link to a character device", [&] { fs::create_symlink("/dev/zero", file); },
         FileText::Status::Unreadable, "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to, and does not mind a path that is
        // absent.
        fs::remove_all(file);
        fs::remove_all(temp.path() / "pipe");
        c.make();
        FileText read = engine::ReadRegularFile(file);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
        // An empty file yields an empty string, not an absent value, so only the Read status goes
        // with a result.
        EXPECT_EQ(engine::ReadWholeFile(file).has_value(), c.status == FileText::Status::Read);
    }
    // The whole text, NUL and all.
    fs::remove_all(file);
    // The length is given because a plain C string would end at the NUL and lose the "b".
    ASSERT_TRUE(engine::WriteFileAtomically(file, {"a\0b", 3}));
    EXPECT_EQ(engine::ReadWholeFile(file), std::string("a\0b", 3));

    engine::ScopedFileFault failing(engine::FileFault::Read);
    FileText read = engine::ReadRegularFile(file);
    EXPECT_EQ(read.status, FileText::Status::Unreadable);
    // The system's text for EIO.
    EXPECT_EQ(read.error, "Input/output error");
    // The read fault is still in force here, yet a file that is absent must be reported as missing
    // and not as unreadable.
    EXPECT_EQ(engine::ReadRegularFile(temp.path() / "none").status, FileText::Status::Missing);
}

TEST(AtomicFileTest, MoveAsideNamesTheMomentAndNeverReplaces) {
    testenv::TempFolder temp;
    // Holds the clock still, so all three moves below want the same name and the suffixes -2 and
    // -3 have to tell them apart.
    engine::ScopedClockSource clock(testenv::FixedReading);  // 2026-03-14 09:26:53
    const fs::path file = temp.path() / "qfpp";
    std::vector<fs::path> kept;
    for (const char* text : {"one", "two", "three"}) {
        // Written anew on each pass, since the move before took the file away.
        ASSERT_TRUE(engine::WriteFileAtomically(file, text));
        std::string error;
        auto aside = engine::MoveAside(file, "unreadable", &error);
        ASSERT_TRUE(aside) << error;
        kept.push_back(*aside);
        EXPECT_FALSE(fs::exists(file));
    }
    // Three in the same second: none takes another's place.
    EXPECT_EQ(kept, (std::vector<fs::path>{temp.path() / "qfpp.unreadable-20260314-092653",
                                           temp.path() / "qfpp.unreadable-20260314-092653-2",
                                           temp.path() / "qfpp.unreadable-20260314-092653-3"}));
    EXPECT_EQ(engine::ReadWholeFile(kept[0]), "one");
    EXPECT_EQ(engine::ReadWholeFile(kept[2]), "three");

    // Folders move as they are.
    fs::create_directories(file / "inside");
    auto folder = engine::MoveAside(file, "odd");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(fs::is_directory(*folder / "inside"));

    std::string error;
    EXPECT_FALSE(engine::MoveAside(temp.path() / "none", "x", &error));
    // The message has to name the path that could not be moved.
    EXPECT_NE(error.find("none"), std::string::npos) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "stays"));
    // Stays in force to the end of the test; a failed move must leave the file where it was, with
    // its text.
    engine::ScopedFileFault failing(engine::FileFault::Move);
    EXPECT_FALSE(engine::MoveAside(file, "unreadable", &error));
    EXPECT_EQ(engine::ReadWholeFile(file), "stays");
}

}  // namespace
