// AppendCappedLine: the analytics log's file handling. It rotates at its cap to one older file,
// never writes through a link or into a FIFO, and gives way when the disk is nearly full.
#include "engine/platform/files/capped_log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/files/atomic_file.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

TEST(CappedLogFile, RotatesAtItsCapToOneOlderFile) {
    testenv::TempFolder data;
    const fs::path log = data.path() / "events.jsonl";
    const engine::CappedLogLimits limits{100, 0};
    const std::string line(29, 'a');  // 30 bytes with its newline
    std::string error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(engine::AppendCappedLine(log, line, limits, &error)) << error;
    // 10 lines of 30 bytes: three to a file, the newest one in the current file.
    EXPECT_EQ(fs::file_size(log), 30u);
    EXPECT_EQ(fs::file_size(data.path() / "events.jsonl.1"), 90u);
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 2);
}

TEST(CappedLogFile, NeverWritesThroughALinkOrIntoSomethingElse) {
    testenv::TempFolder data, elsewhere;
    const fs::path log = data.path() / "events.jsonl";
    const fs::path target = elsewhere.path() / "precious";
    ASSERT_TRUE(engine::WriteFileAtomically(target, "mine\n"));
    const struct {
        const char* what;
        void (*make)(const fs::path& log, const fs::path& target);
        const char* says;
    } cases[] = {
        {"a link to a file", [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); },
         "is a link"},
        {"a dangling link",
         [](const fs::path& l, const fs::path& t) { fs::create_symlink(t.string() + ".new", l); },
         "is a link"},
        {"a FIFO", [](const fs::path& l, const fs::path&) { ::mkfifo(l.c_str(), 0644); },
         "events.jsonl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(log);
        c.make(log, target);
        std::string error;
        EXPECT_FALSE(engine::AppendCappedLine(log, "{}", {}, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(engine::ReadWholeFile(target), "mine\n");
    EXPECT_FALSE(fs::exists(target.string() + ".new"));
}

TEST(CappedLogFile, GivesWayWhenTheDiskIsNearlyFull) {
    testenv::TempFolder data;
    const fs::path log = data.path() / "events.jsonl";
    std::string error;
    ASSERT_TRUE(engine::AppendCappedLine(log, "{\"n\":1}", {}, &error)) << error;
    engine::SetFreeRoomForTests(engine::CappedLogLimits{}.reserve_bytes);  // the save's room
    EXPECT_FALSE(engine::AppendCappedLine(log, "{\"n\":2}", {}, &error));
    EXPECT_NE(error.find("gives way to the save"), std::string::npos) << error;
    engine::SetFreeRoomForTests(std::nullopt);
    EXPECT_EQ(engine::ReadWholeFile(log), "{\"n\":1}\n");
}

}  // namespace
