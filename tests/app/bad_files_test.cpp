// Damaged save files through the real program: `dicetower --headless --frames N --data-dir DIR`
// run in-process over a save file that is empty, garbage, the wrong JSON, not a file at all, or
// that cannot be written. Each run plays on (exit status 0, the level started), says what it
// found in an error line, keeps whatever it could not read, and never crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json.h"
#include "engine/platform/system/log.h"
#include "game/core/core_test_env.h"
#include "game/core/encryptor.h"

namespace {

namespace fs = std::filesystem;
using game::Encryptor;

constexpr const char* kStamp = "-20260314-092653";  // the environment's fixed clock

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A record as a save file holds it.
std::string SaveText(const std::string& json) {
    return Encryptor::EncryptBase64(json);
}

struct Case {
    const char* what;
    // Puts the damage in the save file's place; may return the bytes that were there.
    std::function<std::optional<std::string>(const fs::path& save)> make;
    // The record the game plays on: its Level and coins.
    int level = 0;
    int coins = 0;
    // A log line the run must write (none: the run logs no error at all).
    const char* logged = nullptr;
    // The label under which the save is kept aside ("qfpp.<label>-<time>"), if it is.
    const char* keptAs = nullptr;
    // The quit's save reaches the file.
    bool saved = true;
    engine::AtomicWriteFault writeFault = engine::AtomicWriteFault::None;
    engine::FileFault fileFault = engine::FileFault::None;
};

std::function<std::optional<std::string>(const fs::path&)> Holding(std::string bytes) {
    return [bytes](const fs::path& save) -> std::optional<std::string> {
        EXPECT_TRUE(engine::WriteFileAtomically(save, bytes));
        return bytes;
    };
}

class BadFilesTest : public ::testing::Test {
  protected:
    int Run(int frames) {
        std::vector<std::string> words = {"dicetower",  "--headless",
                                          "--frames",   std::to_string(frames),
                                          "--data-dir", data.path().string()};
        std::vector<const char*> argv;
        for (const auto& w : words) argv.push_back(w.c_str());
        err.str("");
        std::ostringstream out;
        return app::RunMain(static_cast<int>(argv.size()), argv.data(), out, err,
                            app::BuiltInAssetsDir());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Save() const { return data.path() / "qfpp"; }

    testenv::CoreEnvironment env;
    testenv::TempFolder data;
    std::ostringstream err;
};

TEST_F(BadFilesTest, EveryDamagedSaveGivesPlayAndKeepsWhatItCouldNotRead) {
    const std::string good =
        SaveText(R"({"Level":3,"coins":50,"levelAttemptNum":2,"appQuitTime":1.0e9})");
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"no file", [](const fs::path&) { return std::nullopt; }},
        {"an empty file", Holding(""), 0, 0, "is empty; playing on a fresh record"},
        {"one byte", Holding("Z"), 0, 0, "does not decode to a progress record", "undecodable"},
        {"random kilobytes", Holding(RandomBytes(200 << 10, 14)), 0, 0,
         "does not decode to a progress record", "undecodable"},
        // Far longer than any record: set aside unread, not loaded whole.
        {"random megabytes", Holding(RandomBytes(4 << 20, 14)), 0, 0,
         "is damaged (4194304 bytes, more than the 1048576 allowed)", "too-large"},
        {"Base64 of text that is not JSON", Holding(SaveText("Level: 3, coins: 50")), 0, 0,
         "does not decode to a progress record", "undecodable"},
        {"Base64 of a JSON array", Holding(SaveText(R"([3, 50, true])")), 0, 0,
         "does not decode to a progress record", "undecodable"},
        // A record after all: each mistyped value takes the fresh one, the rest is played on.
        {"Base64 of an object with wrong types",
         Holding(SaveText(R"({"Level":3,"coins":"fifty","musicOn":"yes","levelAttemptNum":[2],
                              "globalLevelDoneCount":1.5,"appQuitTime":"late"})")),
         3},
        {"a folder in its place",
         [](const fs::path& save) -> std::optional<std::string> {
             fs::create_directories(save / "inside");
             return std::nullopt;
         },
         0, 0, "cannot read the save file", "unreadable"},
        // Saves replace the file by a rename in the folder: its own permission stops nothing.
        {"a read-only file",
         [&](const fs::path& save) -> std::optional<std::string> {
             EXPECT_TRUE(engine::WriteFileAtomically(save, good));
             EXPECT_EQ(::chmod(save.c_str(), 0444), 0);
             return good;
         },
         3, 50},
        // Root reads any file: the fault stands in for the missing permission there. The file is
        // not known to be damaged: it stays as it is, for the next start, and nothing is saved
        // over it.
        {"a file without read permission",
         [&](const fs::path& save) -> std::optional<std::string> {
             EXPECT_TRUE(engine::WriteFileAtomically(save, good));
             EXPECT_EQ(::chmod(save.c_str(), 0), 0);
             return good;
         },
         0, 0, "this run's progress is not saved over it", nullptr, false,
         engine::AtomicWriteFault::None, root ? engine::FileFault::Read : engine::FileFault::None},
        // A passing error: read again, and the record is all there.
        {"a read that fails once", Holding(good), 3, 50, nullptr, nullptr, true,
         engine::AtomicWriteFault::None, engine::FileFault::ReadOnce},
        // The disk fills after the start: the quit's save fails and the last good one stays.
        {"a full disk over a good save", Holding(good), 3, 50, "E cannot save progress", nullptr,
         false, engine::AtomicWriteFault::Write},
        {"a full disk over an undecodable save", Holding("not base64!"), 0, 0,
         "E cannot save progress", "undecodable", false, engine::AtomicWriteFault::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        env.analytics->events.clear();
        const std::optional<std::string> before = c.make(Save());

        int status;
        engine::ScopedLogCapture log;
        {
            // The disk fills from the first write after the start-up check's probe of the data
            // folder: one that is full before the start is refused as a --data-dir (below).
            std::optional<engine::ScopedAtomicWriteFault> full;
            if (c.writeFault != engine::AtomicWriteFault::None)
                engine::SetAtomicWriteCutIn(
                    [&] { engine::SetAtomicWriteCutIn([&] { full.emplace(c.writeFault); }); });
            engine::ScopedFileFault failing(c.fileFault);
            status = Run(30);
            engine::SetAtomicWriteCutIn(nullptr);
        }
        ::chmod(Save().c_str(), 0644);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(err.str(), "");

        // Play went on, on the record the file gave.
        ASSERT_GE(env.analytics->events.size(), 2u);
        EXPECT_EQ(env.analytics->events[1].event, "level_start");
        EXPECT_EQ(env.analytics->events[1].level, c.level);

        const auto errors =
            std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.rfind("E ", 0) == 0; });
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.lines());
        else
            EXPECT_EQ(errors, 0) << testing::PrintToString(log.lines());

        std::vector<std::string> expectedNames;
        if (c.saved || (before && !c.keptAs)) expectedNames.push_back("qfpp");
        if (c.keptAs) {
            const fs::path kept = data.path() / (std::string("qfpp.") + c.keptAs + kStamp);
            expectedNames.push_back(kept.filename().string());
            if (before)
                EXPECT_EQ(engine::ReadWholeFile(kept), before) << "kept byte for byte";
            else
                EXPECT_TRUE(fs::is_directory(kept / "inside"));
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        std::vector<std::string> names = Names();
        std::erase(names, "preferences.json");  // the game's other file (the device id lives there)
        EXPECT_EQ(names, expectedNames);

        const std::optional<std::string> after = engine::ReadWholeFile(Save());
        if (!c.saved) {
            // Nothing written over: the last good save, or the one kept aside, is what remains.
            EXPECT_EQ(after, c.keptAs ? std::nullopt : before);
            continue;
        }
        ASSERT_TRUE(after.has_value());
        const engine::Json saved = engine::Json::parse(Encryptor::DecryptBase64(*after));
        EXPECT_EQ(saved["Level"], c.level);
        EXPECT_EQ(saved["coins"], c.coins);
        EXPECT_EQ(saved["appQuitTime"].get<double>(),
                  engine::Clock::MinutesSince0001(env.now.local))
            << "the quit saved the record played on";
    }
}

TEST_F(BadFilesTest, AFullDiskBeforeTheStartIsRefusedAsADataFolder) {
    engine::ScopedAtomicWriteFault full(engine::AtomicWriteFault::Write);
    EXPECT_EQ(Run(1), 2);
    EXPECT_NE(err.str().find("--data-dir " + data.path().string() + " is not usable"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

}  // namespace
