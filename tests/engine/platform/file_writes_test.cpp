// The listener told of every replaced file: the web page copies its folder to IndexedDB on it,
// so it must hear each successful save and nothing that failed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/file_writes.h"

namespace {

// Gives each test an empty record of heard paths and a folder of its own, with a listener already
// installed.
class FileWritesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("dicetower_file_writes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::FileWrites::SetListener(
            [this](const std::filesystem::path& path) { heard.push_back(path); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        engine::FileWrites::SetListener({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::vector<std::filesystem::path> heard;
};

TEST_F(FileWritesTest, EverySuccessfulReplacementIsHeardOnceAfterItsContentsAreThere) {
    const auto file = folder / "save.txt";
    // Takes the place of the one from SetUp. The path is recorded first, so heard.size() is 1
    // during the first save, and reading the file from inside the call proves that the new text is
    // already in place.
    engine::FileWrites::SetListener([&](const std::filesystem::path& path) {
        heard.push_back(path);
        EXPECT_EQ(engine::ReadWholeFile(path).value_or(""), heard.size() == 1 ? "one" : "two");
    });
    ASSERT_TRUE(engine::WriteFileAtomically(file, "one"));
    ASSERT_TRUE(engine::WriteFileAtomically(file, "two"));
    EXPECT_EQ(heard, (std::vector<std::filesystem::path>{file, file}));
}

TEST_F(FileWritesTest, AFailedWriteIsNotHeard) {
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Flush,
                       engine::AtomicWriteFault::Rename}) {
        engine::ScopedAtomicWriteFault failing(fault);
        EXPECT_FALSE(engine::WriteFileAtomically(folder / "save.txt", "text"));
    }
    // Fails without an injected fault, because the parent folder does not exist.
    EXPECT_FALSE(engine::WriteFileAtomically(folder / "missing" / "save.txt", "text"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(FileWritesTest, SettingAListenerHandsBackTheOneItReplaces) {
    auto previous = engine::FileWrites::SetListener({});
    ASSERT_TRUE(previous);
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "a.txt", "a"));
    EXPECT_TRUE(heard.empty());  // none installed
    engine::FileWrites::SetListener(previous);
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "a.txt", "b"));
    // Only the second write counts; the one made while no listener was installed is not delivered
    // later.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
