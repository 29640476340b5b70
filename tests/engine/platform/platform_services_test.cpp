/*
 * Exercises the data folder, the preferences stored in it, the device id kept among them, the
 * pause and quit handlers and the analytics line file. The data folder is process-wide state, so
 * the tests outside the fixture that set it also reset it. Preferences hold the values they loaded
 * while the folder stays the same; a test that wants the file read again switches to a scratch
 * folder, asks for a key there and switches back. Scoped objects supply environment values, file
 * faults, a fixed clock or a log capture for the length of a block.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/platform/events/app_events.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/device_id.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/files/preferences.h"
#include "engine/platform/records/json.h"
#include "engine/platform/services/jsonl_analytics_client.h"
#include "engine/platform/system/log.h"
#include "game/core/core_test_env.h"

namespace {

using engine::PersistentData;
using engine::Preferences;

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    // The old value is copied into a string before anything changes, since the pointer from getenv
    // need not survive setenv. An empty optional unsets the variable, while an optional holding ""
    // sets it to an empty text. The name is kept as a pointer and must outlive the object, as a
    // literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is unset again, so it does not come back as an empty one.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PersistentDataTest, DefaultFolderFollowsTheEnvironment) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PersistentData::DefaultFolder(), "/xdg/data/dicetower");
    }
    // Unset, empty and relative values all count as no value, and the folder is then built from
    // HOME.
    for (std::optional<std::string> xdgValue :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"relative/dir"}}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PersistentData::DefaultFolder(), "/home/player/.local/share/dicetower");
    }
}

TEST(PersistentDataTest, FolderIsCreatedOnFirstUse) {
    testenv::TempFolder temp;
    // Neither level exists yet, so Folder() has to create both; SetFolder() alone leaves the disk
    // as it was.
    auto folder = temp.path() / "a" / "b";
    PersistentData::SetFolder(folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(PersistentData::Folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Without this a later test would inherit the scratch path.
    PersistentData::ResetToDefault();
}

TEST(PersistentDataTest, CheckUsableRefusesWhatCannotHoldFiles) {
    testenv::TempFolder temp;
    // An empty optional means the folder can be used; otherwise it holds the reason as text. The
    // last component may be missing and is then created, but its parent has to exist.
    EXPECT_EQ(PersistentData::CheckUsable(temp.path() / "new"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "new"));
    // Nothing is left behind by the probe.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "new"));
    // With a trailing slash the last component is empty and parent_path() is new/trailing, which
    // does not exist yet, so a plain look at the parent would refuse a folder that can be made.
    EXPECT_EQ(PersistentData::CheckUsable(temp.path() / "new" / "trailing/"), std::nullopt);
    // A mistyped parent is refused, and nothing is created on the way.
    auto why = PersistentData::CheckUsable(temp.path() / "typo" / "folder");
    ASSERT_NE(why, std::nullopt);
    EXPECT_NE(why->find("does not exist"), std::string::npos) << *why;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "typo"));

    ASSERT_TRUE(engine::WriteFileAtomically(temp.path() / "plain-file", "x"));
    // A regular file is refused both as the folder itself and as the parent of one.
    EXPECT_NE(PersistentData::CheckUsable(temp.path() / "plain-file"), std::nullopt);
    EXPECT_NE(PersistentData::CheckUsable(temp.path() / "plain-file" / "below"), std::nullopt);
    EXPECT_NE(PersistentData::CheckUsable(""), std::nullopt);
    {
        // The folder exists and passes for a directory, so a refusal here shows that the check
        // really writes something into it.
        engine::ScopedAtomicWriteFault failing(engine::AtomicWriteFault::Write);
        EXPECT_NE(PersistentData::CheckUsable(temp.path()), std::nullopt);
    }
}

class PreferencesTest : public ::testing::Test {
  protected:
    // gtest makes a new fixture object for each test, so each one gets its own environment;
    // env.data is the folder the tests come back to after visiting another.
    testenv::CoreEnvironment env;
};

TEST_F(PreferencesTest, ValuesPersistInTheDataFolder) {
    Preferences::SetString("name", "tower");
    Preferences::SetInt("count", 42);
    Preferences::SetFloat("volume", 0.5f);
    EXPECT_TRUE(Preferences::HasKey("count"));
    EXPECT_EQ(Preferences::GetString("name"), "tower");

    // Another folder is another store; coming back reads the file again.
    testenv::TempFolder other;
    PersistentData::SetFolder(other.path());
    EXPECT_FALSE(Preferences::HasKey("count"));
    PersistentData::SetFolder(env.data.path());
    EXPECT_EQ(Preferences::GetInt("count"), 42);
    // 0.5 is exact in binary and short in decimal, so it survives the trip through the file and
    // can be compared without a tolerance.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("name"), "tower");

    // Another kind of value than asked for gives the fallback.
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    // The stored 42 is not turned into the text "42".
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");

    Preferences::DeleteKey("name");
    EXPECT_FALSE(Preferences::HasKey("name"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("count"));
    // Looks at the file and not at the values in memory: DeleteAll() must have written an empty
    // object rather than removed the file.
    auto stored = engine::Json::parse(*engine::ReadWholeFile(env.data.path() / "preferences.json"));
    EXPECT_EQ(stored, engine::Json::object());
}

TEST_F(PreferencesTest, BrokenFileReadsAsEmptyAndFailedWritesKeepTheValue) {
    ASSERT_TRUE(engine::WriteFileAtomically(env.data.path() / "preferences.json", "{broken"));
    testenv::TempFolder other;  // force a reload of the broken file
    PersistentData::SetFolder(other.path());
    // Asks while the other folder is set, so that the values held are that folder's and the next
    // question after switching back has to read the file again.
    Preferences::HasKey("x");
    PersistentData::SetFolder(env.data.path());
    EXPECT_FALSE(Preferences::HasKey("x"));

    // With the final rename failing, the new value lives in memory only: x reads as 3 while the
    // disk still holds the old text.
    engine::ScopedAtomicWriteFault failing(engine::AtomicWriteFault::Rename);
    Preferences::SetInt("x", 3);
    EXPECT_EQ(Preferences::GetInt("x"), 3);
    EXPECT_EQ(*engine::ReadWholeFile(env.data.path() / "preferences.json"), "{broken");
}

TEST_F(PreferencesTest, FileThatCannotBeReadIsLoggedAndReadsAsEmpty) {
    const std::filesystem::path file = env.data.path() / "preferences.json";
    // kind picks the case and is also the word the log line must show in brackets, as in "(a
    // FIFO)".
    for (const char* kind : {"folder", "FIFO"}) {
        SCOPED_TRACE(kind);
        // On the second pass the folder from the first is still here, and mkfifo fails on a path
        // that exists.
        std::filesystem::remove_all(file);
        if (kind == std::string("folder"))
            std::filesystem::create_directories(file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // opening it to read would hang
        testenv::TempFolder other;                       // force a reload
        PersistentData::SetFolder(other.path());
        Preferences::HasKey("x");
        PersistentData::SetFolder(env.data.path());
        // Starts after the folder is switched back, because the file is read at the next question
        // and not in SetFolder().
        engine::ScopedLogCapture log;
        EXPECT_FALSE(Preferences::HasKey("x"));
        EXPECT_TRUE(
            log.Contains("E cannot read preferences file " + file.string() + " (a " + kind + ")"))
            << testing::PrintToString(log.lines());
    }
}

TEST_F(PreferencesTest, IntegersBeyondTheIntRangeGiveTheDefault) {
    struct Case {
        // Kept as raw JSON text, so that numbers no int can hold reach the parser unchanged.
        const char* stored;
        int expected;
        bool logged;
    };
    // The first two rows are the ends of the 32-bit int range and come back as they are. One step
    // beyond, the caller's default of -7 is returned and an error logged. 4294967295 has a row
    // because cut down to 32 bits it would read as -1.
    const Case cases[] = {
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483648, false},
        {"2147483648", -7, true},
        {"-2147483649", -7, true},
        {"4294967295", -7, true},
        {"9223372036854775807", -7, true},
        // Taken as a 64-bit signed number this one reads as -1.
        {"18446744073709551615", -7, true},
        {"-9223372036854775808", -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(engine::WriteFileAtomically(env.data.path() / "preferences.json",
                                                std::string(R"({"n": )") + c.stored + "}"));
        testenv::TempFolder other;  // force a reload of the file
        PersistentData::SetFolder(other.path());
        Preferences::HasKey("n");
        PersistentData::SetFolder(env.data.path());
        engine::ScopedLogCapture log;
        EXPECT_EQ(Preferences::GetInt("n", -7), c.expected);
        // Compared with the flag in both directions, so a value within the range must not be
        // logged either.
        EXPECT_EQ(log.Contains(std::string("E preference n holds ") + c.stored), c.logged)
            << testing::PrintToString(log.lines());
    }
}

TEST_F(PreferencesTest, DeviceIdIsMadeOnceAndKept) {
    // The id is 32 lowercase hex digits stored as an ordinary preference. The second Get()
    // therefore finds it, and after DeleteAll() the next one has to make another.
    std::string id = engine::DeviceId::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::DeviceId::Get(), id);
    EXPECT_EQ(Preferences::GetString(engine::DeviceId::kPreferenceKey), id);
    Preferences::DeleteAll();
    EXPECT_NE(engine::DeviceId::Get(), id);
}

// A read of the preferences that fails for a reason that may pass: once, and it is read again
// at once; for the whole run, and the file (the device id in it) is left for the next start.
TEST_F(PreferencesTest, APassingReadErrorKeepsTheFileAndTheDeviceId) {
    const std::string id = engine::DeviceId::Get();
    Preferences::SetInt("volume", 7);
    const std::filesystem::path file = env.data.path() / "preferences.json";
    const std::string before = *engine::ReadWholeFile(file);
    // Leaves the data folder and returns, with a question in between to drop the values held. The
    // file itself is read at the first use after the call, so a fault or log capture must still be
    // alive at that point.
    auto reload = [&] {
        testenv::TempFolder other;
        PersistentData::SetFolder(other.path());
        Preferences::HasKey("x");
        PersistentData::SetFolder(env.data.path());
    };
    {
        engine::ScopedFileFault once(engine::FileFault::ReadOnce);
        reload();
        EXPECT_EQ(engine::DeviceId::Get(), id);
        EXPECT_EQ(Preferences::GetInt("volume"), 7);
    }
    {
        // With no read succeeding, a new id is made and volume 1 is kept in memory only. The save
        // is refused and logged, since writing out a store that was never read would replace the
        // id and the 7 in the file.
        engine::ScopedFileFault failing(engine::FileFault::Read);
        engine::ScopedLogCapture log;
        reload();
        EXPECT_NE(engine::DeviceId::Get(), id) << "none to read, one for this run";
        Preferences::SetInt("volume", 1);
        EXPECT_EQ(Preferences::GetInt("volume"), 1);
        EXPECT_TRUE(log.Contains("preferences not saved: " + file.string()));
    }
    // Read after the fault has ended, and compared as text, so even a rewrite with other
    // formatting would show.
    EXPECT_EQ(*engine::ReadWholeFile(file), before);
    reload();
    EXPECT_EQ(engine::DeviceId::Get(), id);
    EXPECT_EQ(Preferences::GetInt("volume"), 7);
}

TEST(AppEventsTest, HandlersRunInOrderAndRemovalIsImmediate) {
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference. It gets its real id
    // after that handler is registered but before the first emit, and is not read until then.
    engine::AppEvents::Id second = 0;
    auto first = engine::AppEvents::OnPause([&](bool p) {
        calls.push_back(std::string("first ") + (p ? "pause" : "resume"));
        engine::AppEvents::Remove(second);  // not called by this emit any more
    });
    second = engine::AppEvents::OnPause([&](bool) { calls.push_back("second"); });
    auto quit = engine::AppEvents::OnQuit([&] { calls.push_back("quit"); });

    // The first handler removes the second in the middle of this emit, so "second" never enters
    // calls. The two emits after the removals must add nothing either, which leaves "first pause"
    // and "quit".
    engine::AppEvents::EmitPause(true);
    engine::AppEvents::EmitQuit();
    engine::AppEvents::Remove(first);
    engine::AppEvents::Remove(quit);
    engine::AppEvents::EmitPause(false);
    engine::AppEvents::EmitQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first pause", "quit"}));
    // The handlers refer to locals of this test, so one left registered would be called with
    // dangling references.
    EXPECT_EQ(engine::AppEvents::HandlerCount(), 0);
}

TEST(JsonlAnalyticsClientTest, AppendsOneObjectPerLine) {
    testenv::TempFolder temp;
    PersistentData::SetFolder(temp.path());
    // Fixes the time, so that the expected lines can be compared whole.
    engine::ScopedClockSource clock(testenv::FixedReading);
    engine::JsonlAnalyticsClient client;
    engine::AnalyticsEvent start;
    // Just the name is set; the fields left at their defaults must be missing from both the log
    // line and the JSON object.
    start.event = "game_start";
    engine::ScopedLogCapture log;
    client.Send(start);
    client.Send({"level_fail", 3, 2, "Level", "Level"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"I analytics: game_start",
                                                     "I analytics: level_fail level 3 attempt 2"}));

    // Read while the client is still alive, so each Send() must have got its line to the file
    // without waiting for the destructor.
    std::ifstream in(temp.path() / "analytics.jsonl");
    std::string line1, line2, rest;
    ASSERT_TRUE(std::getline(in, line1));
    ASSERT_TRUE(std::getline(in, line2));
    EXPECT_FALSE(std::getline(in, rest));
    EXPECT_EQ(line1, R"({"event":"game_start","time":"2026-03-14T09:26:53.589+01:00"})");
    EXPECT_EQ(line2, R"({"event":"level_fail","level":3,"attempt":2,"mission_type":"Level",)"
                     R"("mission_name":"Level","time":"2026-03-14T09:26:53.589+01:00"})");
    PersistentData::ResetToDefault();
}

}  // namespace
