/*
 * Checks how the player's progress survives on disk: read and written through
 * PlayerProgressHelper, turned to and from Base64 by Encryptor, and counted by PlayerProgress
 * itself. The save tests put a chosen text, folder or FIFO where the save belongs, read it back
 * and then compare the returned record, the file, the folder's contents and the log. Scoped faults
 * make reads, moves or writes fail for the length of a block, so a test can show what happens
 * during the failure and after it. Several tests depend on order, because a failed read or move
 * decides whether later saves are accepted. The remaining tests need no file and check counter
 * limits, date rebuilding and Base64 decoding.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "core_test_env.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json.h"
#include "engine/platform/system/log.h"
#include "game/core/encryptor.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace {

using game::Encryptor;
using game::PlayerProgress;
using game::PlayerProgressHelper;

// GoogleTest builds a new fixture object for each test, so the environment is set up again every
// time. Inside one test the file stays between steps, which is why the table-driven tests clean up
// at the end of a case.
class SaveFileTest : public ::testing::Test {
  protected:
    std::filesystem::path SavePath() const { return env.data.path() / "qfpp"; }
    // A file that cannot be read gives "<missing>", whose angle brackets are outside the Base64
    // alphabet, so it cannot be mistaken for a stored save.
    std::string Stored() const { return engine::ReadWholeFile(SavePath()).value_or("<missing>"); }
    // What the data folder holds, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(env.data.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no set order, so without the sort the
        // comparisons with fixed lists could fail at random.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The JSON text inside the file.
    std::string Decoded() const { return Encryptor::DecryptBase64(Stored()); }
    // A failed ASSERT leaves just this helper. The calling test runs on, though it is already
    // marked as failed.
    void Store(const std::string& text) const {
        ASSERT_TRUE(engine::WriteFileAtomically(SavePath(), text));
    }
    // Reading is not passive: depending on what it finds, it may create the file, move it aside or
    // bring back an older one. Tests that need the raw text from before must take it before
    // calling this.
    static PlayerProgress Read() {
        return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    }

    // Spells out the starting values instead of comparing with a default PlayerProgress, so a
    // changed default is noticed. The attempt number starts at 1, not 0, and the three sound and
    // haptic flags start on.
    static void ExpectFresh(const PlayerProgress& p) {
        EXPECT_EQ(p.Level, 0);
        EXPECT_EQ(p.globalLevelDoneCount, 0);
        EXPECT_FALSE(p.tutorialDone);
        EXPECT_EQ(p.coins, 0);
        EXPECT_TRUE(p.musicOn);
        EXPECT_TRUE(p.sfxOn);
        EXPECT_TRUE(p.hapticOn);
        EXPECT_EQ(p.appQuitTime, 0.0);
        EXPECT_EQ(p.appQuitDateTime, engine::Clock::Epoch0001());
        EXPECT_EQ(p.finishedTutorials, 0);
        EXPECT_EQ(p.levelAttemptNum, 1);
    }

    testenv::CoreEnvironment env;
};

TEST_F(SaveFileTest, FirstLaunchGivesFreshRecordAndWritesTheFile) {
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    // The first read finds no file, returns the fresh record and also writes it. The read at the
    // end then goes through that file and must give the same values.
    ExpectFresh(Read());
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(PlayerProgressHelper::SaveFilePath(), SavePath());
    // Base64 text only: no line break, no byte-order mark.
    EXPECT_EQ(Stored().find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    ExpectFresh(Read());
}

// The key order is compared too, so adding, dropping or moving a saved field fails here.
// appQuitDateTime is absent because it is rebuilt from appQuitTime, and the star, theme, hint and
// daily fields are absent from a fresh record.
TEST_F(SaveFileTest, DecodedJsonHoldsExactlyTheSavedKeysInOrder) {
    Read();
    auto json = engine::Json::parse(Decoded());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Level", "globalLevelDoneCount", "tutorialDone", "coins",
                                        "musicOn", "sfxOn", "hapticOn", "appQuitTime",
                                        "finishedTutorials", "levelAttemptNum", "seenRuleCards"}));
    // The types matter as well as the names: the reader refuses a number where a flag belongs, so
    // a flag written as 0 or 1 would be lost on the next read.
    EXPECT_TRUE(json["Level"].is_number_integer());
    EXPECT_TRUE(json["musicOn"].is_boolean());
    EXPECT_TRUE(json["appQuitTime"].is_number());
}

TEST_F(SaveFileTest, RoundTripKeepsEveryValueAndRebuildsTheDateTime) {
    // Each value set here differs from its fresh one, apart from the date, so a field that was not
    // stored or not read back would show up as its default.
    PlayerProgress saved;
    saved.Level = 4;
    saved.globalLevelDoneCount = 17;
    saved.tutorialDone = true;
    saved.coins = 120;
    saved.musicOn = false;
    saved.sfxOn = false;
    saved.hapticOn = false;
    saved.appQuitTime = engine::Clock::MinutesSince0001(testenv::FixedReading().local);
    // The date is deliberately set to the wrong value. The read must still return the fixed
    // reading's local time, which proves that it comes from appQuitTime.
    saved.appQuitDateTime = engine::Clock::Epoch0001();  // never stored
    saved.finishedTutorials = 2;
    saved.levelAttemptNum = 6;
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(saved));

    PlayerProgress read = Read();
    EXPECT_EQ(read.Level, 4);
    EXPECT_EQ(read.globalLevelDoneCount, 17);
    EXPECT_TRUE(read.tutorialDone);
    EXPECT_EQ(read.coins, 120);
    EXPECT_FALSE(read.musicOn);
    EXPECT_FALSE(read.sfxOn);
    EXPECT_FALSE(read.hapticOn);
    EXPECT_EQ(read.appQuitTime, saved.appQuitTime);  // exact: the double survives the text
    EXPECT_EQ(read.appQuitDateTime, testenv::FixedReading().local);
    EXPECT_EQ(read.finishedTutorials, 2);
    EXPECT_EQ(read.levelAttemptNum, 6);
}

TEST_F(SaveFileTest, EmptyFileIsReplacedAndLogged) {
    // A lone line break counts as empty too. Both cases are replaced without a copy being kept,
    // unlike text that is present but does not decode.
    for (const char* empty : {"", "\n"}) {
        Store(empty);
        engine::ScopedLogCapture log;
        ExpectFresh(Read());
        // A save that was written and is now empty lost the player's progress: the log says so.
        EXPECT_TRUE(log.Contains("is empty; playing on a fresh record"))
            << testing::PrintToString(log.lines());
        EXPECT_EQ(engine::Json::parse(Decoded())["levelAttemptNum"], 1);
        EXPECT_EQ(Names(), std::vector<std::string>{"qfpp"});  // nothing worth keeping
    }
}

// Each case fails at a different stage: the Base64 text, the decoded bytes, the JSON syntax or the
// kind of JSON value. The outcome must be the same for all: the old text is moved to a dated name
// and a fresh record takes its place.
TEST_F(SaveFileTest, UndecodableFileIsKeptAsideAndReplacedByAFreshRecord) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string, not a char pointer, because one case has a NUL in the middle. Together
        // with the s suffix on that literal it keeps the text after the NUL, which a C string
        // would cut off.
        std::string content;
    };
    // The bad length is 13 characters: twelve form whole groups of four and the last one stands
    // alone. The list is valid JSON, but it has no keys to read a record from.
    const Case cases[] = {
        {"not Base64", "this is not base64!"},
        {"bad Base64 length",
         "eyJMZXZlbCI6"
         "5"},
        {"Base64 of broken JSON", Encryptor::EncryptBase64("{\"Level\": 3, \"coins\":")},
        {"Base64 of a JSON list", Encryptor::EncryptBase64("[1, 2, 3]")},
        {"Base64 of bytes that are not UTF-8", Encryptor::EncryptBase64("{\"a\":\"\xff\xfe\"}")},
        // The JSON reader stops at a NUL: the first object alone would be read.
        {"Base64 of text with a NUL inside",
         Encryptor::EncryptBase64("{\"Level\": 5}\0{\"Level\": 9}"s)},
    };
    // The expected name contains a fixed date and time, so this relies on the test environment's
    // clock standing still.
    const std::filesystem::path kept = env.data.path() / "qfpp.undecodable-20260314-092653";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.content);
        engine::ScopedLogCapture log;
        ExpectFresh(Read());
        EXPECT_TRUE(log.Contains("E the save file " + SavePath().string() +
                                 " does not decode to a progress record; kept it as " +
                                 kept.string()))
            << testing::PrintToString(log.lines());
        // The fresh record is what the file holds now; the old text is kept as it was.
        EXPECT_EQ(engine::Json::parse(Decoded())["levelAttemptNum"], 1);
        // Compares the raw bytes: the kept copy must be the original text, not a decoded or
        // re-encoded form of it.
        EXPECT_EQ(engine::ReadWholeFile(kept), c.content);
        // The stamp is the same for each case, so the kept file has to go before the next case
        // needs that name.
        std::filesystem::remove(kept);
    }
}

// Here something that is not a regular file stands at the save's path. It is moved aside whole,
// and saving works again straight away, unlike after a passing read error, where the save stays
// put.
TEST_F(SaveFileTest, UnreadableSaveIsKeptAsideBeforeTheFirstWrite) {
    struct Case {
        const char* what;
        // Builds the obstacle when its case runs, not when the table is made, since both cases use
        // the same path.
        std::function<void()> make;
        engine::FileFault fault;
        std::function<void(const std::filesystem::path& kept)> expectKept;
    };
    const Case cases[] = {
        {"a folder in its place", [&] { std::filesystem::create_directories(SavePath() / "in"); },
         engine::FileFault::None,
         [](const std::filesystem::path& kept) {
             EXPECT_TRUE(std::filesystem::is_directory(kept / "in"));
         }},
        // Opening it for reading would wait for a writer for ever.
        {"a FIFO in its place", [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0); },
         engine::FileFault::None,
         [](const std::filesystem::path& kept) { EXPECT_TRUE(std::filesystem::is_fifo(kept)); }},
    };
    const std::filesystem::path kept = env.data.path() / "qfpp.unreadable-20260314-092653";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        {
            // Both cases pass None: the folder and the FIFO are enough to make the read fail
            // without an injected fault.
            engine::ScopedFileFault failing(c.fault);
            engine::ScopedLogCapture log;
            ExpectFresh(Read());
            EXPECT_TRUE(log.Contains("E cannot read the save file " + SavePath().string()));
            EXPECT_TRUE(
                log.Contains("; kept it as " + kept.string() + " and playing on a fresh record"))
                << testing::PrintToString(log.lines());
        }
        c.expectKept(kept);
        // Play goes on with a fresh record, saved in the file's place; the kept one stays.
        EXPECT_EQ(Read().levelAttemptNum, 1);
        PlayerProgress paused;
        paused.Level = 2;
        EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(paused));
        EXPECT_EQ(Read().Level, 2);
        // Checked again after a save and two more reads, to show that later activity neither
        // overwrites nor removes what was kept.
        c.expectKept(kept);
        // The kept item may be a folder with contents, which plain remove would refuse to delete.
        // The save itself is an ordinary file by now.
        std::filesystem::remove_all(kept);
        std::filesystem::remove(SavePath());
    }
}

// A read that fails for a reason that may pass (an I/O error; as root the fault stands in for a
// missing read permission too): tried again, and if it still fails the file stays where it is,
// nothing is saved over it, and the next start finds the progress all there.
TEST_F(SaveFileTest, APassingReadErrorLeavesTheSaveForTheNextStart) {
    const std::string good = Encryptor::EncryptBase64(R"({"Level": 12, "coins": 300})");
    Store(good);
    {
        // One failure is absorbed inside a single call: the second try succeeds and the caller
        // gets level 12, not a fresh record.
        engine::ScopedFileFault once(engine::FileFault::ReadOnce);
        EXPECT_EQ(Read().Level, 12) << "read again at once";
    }
    {
        // This fault lasts for the whole block, so the retry fails as well. The read hands out a
        // fresh record but must remember that the file still holds real progress.
        engine::ScopedFileFault failing(engine::FileFault::Read);
        engine::ScopedLogCapture log;
        ExpectFresh(Read());
        EXPECT_TRUE(log.Contains("cannot read the save file " + SavePath().string()));
        PlayerProgress played;
        played.Level = 1;
        // Both saves are refused although writing itself would work. Accepting either would
        // replace level 12 with level 1.
        EXPECT_FALSE(PlayerProgressHelper::SavePlayerProgress(played));
        EXPECT_FALSE(PlayerProgressHelper::SavePlayerProgress(played));
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& l) {
                                    return l.find("progress not saved") != std::string::npos;
                                }),
                  1)
            << "told once";
    }
    // The text is unchanged and no copy was made. With the fault gone, the next read returns the
    // old level and not the one played in between.
    EXPECT_EQ(Stored(), good);
    EXPECT_EQ(Names(), std::vector<std::string>{"qfpp"});
    EXPECT_EQ(Read().Level, 12);
}

TEST_F(SaveFileTest, FileWithoutReadPermissionIsLeftWhereItIs) {
    // Root can read a file with mode 0, so the read would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Store("eyJMZXZlbCI6IDN9");
    ASSERT_EQ(::chmod(SavePath().c_str(), 0), 0);
    ExpectFresh(Read());
    // Restoring the permission makes the same file readable again. Had the failed read moved or
    // replaced it, the level found next would be 0.
    ASSERT_EQ(::chmod(SavePath().c_str(), 0600), 0);
    EXPECT_EQ(Read().Level, 3);
}

// A save an earlier start kept aside as unreadable comes back once it decodes, when it holds
// more won levels than the file (which is kept aside in turn); a smaller one stays aside.
TEST_F(SaveFileTest, ASaveKeptAsideAsUnreadableIsTakenBackWhenItDecodes) {
    // The stamp is earlier than the one the fixed clock gives, as if another start had left the
    // file.
    const std::filesystem::path kept = env.data.path() / "qfpp.unreadable-20260101-101010";
    const std::string older =
        Encryptor::EncryptBase64(R"({"Level": 9, "globalLevelDoneCount": 9, "coins": 80})");
    ASSERT_TRUE(engine::WriteFileAtomically(kept, older));
    PlayerProgress fresh;
    fresh.Level = 1;
    fresh.globalLevelDoneCount = 1;
    // Saving does not look for kept files, so the file now holds one won level beside a kept save
    // with nine. The following read compares the two.
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(fresh));
    const std::string freshText = Stored();
    // Nine won levels beat one, so the kept save becomes the file byte for byte and the former
    // file moves to a "replaced" name. The unreadable name disappears from the folder.
    EXPECT_EQ(Read().Level, 9);
    EXPECT_EQ(Stored(), older);
    EXPECT_EQ(Names(), (std::vector<std::string>{"qfpp", "qfpp.replaced-20260314-092653"}));
    EXPECT_EQ(engine::ReadWholeFile(env.data.path() / "qfpp.replaced-20260314-092653"), freshText);

    // Behind the file: it stays aside.
    ASSERT_TRUE(engine::WriteFileAtomically(
        kept, Encryptor::EncryptBase64(R"({"Level": 2, "globalLevelDoneCount": 2})")));
    // The kept save now has two won levels against nine in the file, so nothing is exchanged.
    EXPECT_EQ(Read().Level, 9);
    EXPECT_TRUE(std::filesystem::exists(kept));
    // No file at all: it comes back.
    std::filesystem::remove(SavePath());
    // With no file there is nothing to compare with, so the same two-level save that was passed
    // over a moment ago is taken. This comes before making a fresh record.
    EXPECT_EQ(Read().Level, 2);
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// When moving aside fails, the old text exists in one place and must stay there. Saving is refused
// until the move succeeds or the file is gone.
TEST_F(SaveFileTest, SaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::string content;
        engine::FileFault fault;
        const char* keptAs;
    };
    const Case cases[] = {
        {"undecodable", "not base64!", engine::FileFault::Move, "qfpp.undecodable-20260314-092653"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.content);
        PlayerProgress paused;
        paused.Level = 1;
        {
            // The fault covers the read and the refused save below. It ends with the block, so the
            // save after it can retry the move.
            engine::ScopedFileFault stuck(c.fault);
            engine::ScopedLogCapture log;
            ExpectFresh(Read());
            EXPECT_TRUE(
                log.Contains(", and cannot be moved aside (cannot rename " + SavePath().string()))
                << testing::PrintToString(log.lines());
            EXPECT_TRUE(log.Contains("playing on a fresh record that will not be saved over it"));
            // Neither the start nor a later pause, quit or win writes over it.
            EXPECT_FALSE(PlayerProgressHelper::SavePlayerProgress(paused));
            EXPECT_TRUE(log.Contains("E progress not saved: " + SavePath().string()));
        }
        EXPECT_EQ(Stored(), c.content);
        EXPECT_EQ(Names(), std::vector<std::string>{"qfpp"});
        // Once it can be moved, the next save does so first.
        engine::ScopedLogCapture log;
        // The save first moves the undecodable text to its dated name and then writes the new
        // record. No read is needed in between to lift the refusal.
        EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(paused));
        EXPECT_TRUE(log.Contains("kept it as " + (env.data.path() / c.keptAs).string()))
            << testing::PrintToString(log.lines());
        EXPECT_EQ(engine::ReadWholeFile(env.data.path() / c.keptAs), c.content);
        EXPECT_EQ(Read().Level, 1);
        std::filesystem::remove(env.data.path() / c.keptAs);
    }
}

// The refusal to save belongs to the file that could not be moved. Once that file is gone nothing
// is left to protect, so a save must work without a restart or another read.
TEST_F(SaveFileTest, SaveThatCouldNotBeMovedAndIsGoneIsWrittenAgain) {
    Store("not base64!");
    {
        engine::ScopedFileFault stuck(engine::FileFault::Move);
        ExpectFresh(Read());
    }
    std::filesystem::remove(SavePath());  // the player cleared it away
    PlayerProgress won;
    won.Level = 6;
    EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(won));
    EXPECT_EQ(Read().Level, 6);
}

TEST_F(SaveFileTest, MissingKeysTakeFreshValuesAndUnknownOrMistypedOnesAreIgnored) {
    // Each bad value costs its own field and no other: Level and finishedTutorials are still read
    // from the same object. 99999999999 is above 2147483647, so globalLevelDoneCount falls back to
    // 0 instead of being cut to 32 bits.
    Store(Encryptor::EncryptBase64(R"({"Level": 7, "coins": "lots", "musicOn": 0,
        "levelAttemptNum": 2.5, "globalLevelDoneCount": 99999999999, "somethingNew": true,
        "finishedTutorials": 3})"));
    PlayerProgress p = Read();
    EXPECT_EQ(p.Level, 7);
    EXPECT_EQ(p.finishedTutorials, 3);
    EXPECT_EQ(p.coins, 0);                 // a text
    EXPECT_TRUE(p.musicOn);                // a number for a flag
    EXPECT_EQ(p.levelAttemptNum, 1);       // a fraction for an int
    EXPECT_EQ(p.globalLevelDoneCount, 0);  // outside int32
    EXPECT_TRUE(p.sfxOn);                  // missing
    EXPECT_EQ(p.appQuitTime, 0.0);
}

// Level and levelAttemptNum are pulled to the nearest allowed value, from 0 and from 1 up to the
// int32 maximum. This differs from globalLevelDoneCount, which takes its fresh value when it is
// out of range.
TEST_F(SaveFileTest, CountersSaturateAndNeverReadBelowTheirStart) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* stored;
        int level, attempt;
    };
    // 18446744073709551615 is the largest unsigned 64-bit number. Read as a signed one it would
    // become -1 and end up as level 0, so the expected kMax guards against that conversion.
    const Case cases[] = {
        {R"({"Level": -3, "levelAttemptNum": 0})", 0, 1},
        {R"({"Level": -99999999999, "levelAttemptNum": -7})", 0, 1},
        {R"({"Level": 99999999999, "levelAttemptNum": 99999999999})", kMax, kMax},
        {R"({"Level": 18446744073709551615, "levelAttemptNum": 2147483647})", kMax, kMax},
        {R"({"Level": 2147483647, "levelAttemptNum": 5})", kMax, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(Encryptor::EncryptBase64(c.stored));
        PlayerProgress p = Read();
        EXPECT_EQ(p.Level, c.level);
        EXPECT_EQ(p.levelAttemptNum, c.attempt);
    }
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFileIntactAndReportsFailure) {
    PlayerProgress old;
    old.Level = 3;
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(old));
    const std::string before = Stored();

    PlayerProgress newer;
    newer.Level = 9;
    // The faults strike at successive steps of an atomic write. The old file must survive each of
    // them, because it is replaced by the rename at the very end.
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Flush,
                       engine::AtomicWriteFault::Rename}) {
        // The fault is a scoped enum with no printed form here, so its number is used to name the
        // failing case.
        SCOPED_TRACE(static_cast<int>(fault));
        engine::ScopedAtomicWriteFault failing(fault);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(PlayerProgressHelper::SavePlayerProgress(newer));
        EXPECT_TRUE(log.Contains("cannot save progress")) << testing::PrintToString(log.lines());
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(Names(), std::vector<std::string>{"qfpp"});  // no temporary file left
    }
    EXPECT_EQ(Read().Level, 3);
    // A failed write does not block later ones, unlike a failed read or move: the same record is
    // accepted as soon as the fault is gone.
    EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(newer));
    EXPECT_EQ(Read().Level, 9);
}

// The game must be able to start even if the disk refuses the first save. The read reports no
// failure to its caller and no partial file appears.
TEST_F(SaveFileTest, FreshRecordStillComesWhenItCannotBeWritten) {
    engine::ScopedAtomicWriteFault failing(engine::AtomicWriteFault::Write);
    ExpectFresh(Read());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST(PlayerProgressTest, CoinsAndLevelNumbers) {
    PlayerProgress p;
    p.Level = 4;
    // The shown number is Level + 1 and the next one Level + 2. Both are 64-bit, so the largest
    // int32 level still gives 2147483648 and 2147483649 instead of wrapping to a negative number.
    EXPECT_EQ(p.GUILevel(), 5);
    EXPECT_EQ(p.NextGUILevel(), 6);
    p.Level = std::numeric_limits<int32_t>::max();  // a save may hold it; the HUD shows one more
    EXPECT_EQ(p.GUILevel(), int64_t{2147483648});
    EXPECT_EQ(p.NextGUILevel(), int64_t{2147483649});
    p.Level = 4;

    p.coins = 10;
    // Spending more than there is stops at 0: 10 - 25 does not leave -15 behind. AddCoins has no
    // such floor, as the next step shows.
    p.SpendCoins(25);
    EXPECT_EQ(p.coins, 0);
    p.AddCoins(-7);  // applied as it comes
    EXPECT_EQ(p.coins, -7);
    p.coins = 2147483600;
    // The plain sum would be 2147484600, which is 953 above the int32 maximum.
    p.AddCoins(1000);  // saturates instead of wrapping
    EXPECT_EQ(p.coins, 2147483647);
}

TEST(PlayerProgressTest, CountsStopAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    PlayerProgress p;
    p.Level = kMax;
    p.globalLevelDoneCount = kMax - 1;
    p.levelAttemptNum = kMax;
    // CountWin raises Level and globalLevelDoneCount together, each with its own limit: Level is
    // already full while the other still has room for one. It leaves levelAttemptNum alone, since
    // a reset followed by CountAttempt would not end at kMax.
    p.CountWin();
    p.CountAttempt();
    EXPECT_EQ(p.Level, kMax);
    EXPECT_EQ(p.globalLevelDoneCount, kMax);
    EXPECT_EQ(p.levelAttemptNum, kMax);
    p.CountWin();
    EXPECT_EQ(p.globalLevelDoneCount, kMax);
}

TEST(PlayerProgressTest, FillDataRebuildsTheDateTimeAndRefusesNonsense) {
    PlayerProgress p;
    // The unit is minutes since the start of year 1. 1440 * 365 covers that year, which is no leap
    // year, and 90.5 more minutes make one hour, 30 minutes and 30 seconds.
    p.appQuitTime = 1440.0 * 365 + 90.5;  // 0002-01-01 01:30:30
    p.FillData();
    using namespace std::chrono;
    EXPECT_EQ(p.appQuitDateTime, engine::LocalTimePoint(local_days{year{2} / January / 1} +
                                                        hours(1) + minutes(30) + seconds(30)));
    // A negative, a huge, an infinite and a NaN value must be caught before conversion to an
    // integer tick count, where an out-of-range double is undefined behaviour. The NaN also fails
    // every ordered comparison, so a check written as "too small or too large" would let it pass.
    for (double bad : {-1.0, 1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        p.appQuitTime = bad;
        p.FillData();
        EXPECT_EQ(p.appQuitDateTime, engine::Clock::Epoch0001()) << bad;
    }
}

TEST(EncryptorTest, StandardBase64Vectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // The lengths 0 to 6 cover each padding form: none, one and two equals signs. Both directions
    // are checked with the same pair.
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Encryptor::EncryptBase64(plain), encoded);
        EXPECT_EQ(Encryptor::DecryptBase64(encoded), plain);
    }
    EXPECT_EQ(Encryptor::EncryptBase64("\xc3\xa9t\xc3\xa9"), "w6l0w6k=");  // UTF-8 "été"
    EXPECT_EQ(Encryptor::DecryptBase64("Zm9v\r\nYmFy\n"), "foobar");       // white space skipped
}

// Wrong lengths, misplaced or surplus padding, foreign characters, text that is not UTF-8 and NUL
// bytes all end the same way. A caller therefore cannot tell a failure from an encoded empty text
// by the result alone.
TEST(EncryptorTest, MalformedInputGivesEmptyText) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm9*", "=Zm9", "Zm=v",
                            "/w==" /* byte 0xFF: not UTF-8 */, "AA==" /* a NUL byte */,
                            "YQBi" /* "a", NUL, "b" */, "eyJhIjoxfQAA" /* {"a":1} NUL NUL */}) {
        EXPECT_EQ(Encryptor::DecryptBase64(bad), "") << bad;
    }
}

// Saving the record the file already holds (a quit in the minute of the last save) leaves the
// file alone; a changed record, or a file changed from outside, is written.
TEST_F(SaveFileTest, AnUnchangedRecordIsNotWrittenAgain) {
    PlayerProgress progress;
    progress.coins = 30;
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(progress));
    auto inode = [&] {
        // The word struct is needed because the function of the same name hides the type.
        struct stat st {};
        // Gives 0 when the file cannot be examined, which is why the first value is checked
        // against 0 before it is used for comparison.
        return ::stat(SavePath().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto first = inode();
    ASSERT_NE(first, 0u);

    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(progress));
    EXPECT_EQ(inode(), first);  // an atomic write would have replaced the file

    progress.coins = 31;
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(progress));
    // The new file is made while the old one still exists, so the two cannot share an inode number
    // and a changed number proves a real write.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(Read().coins, 31);

    Store("not the record");
    // The record equals the one last saved. A check against memory alone would skip this write and
    // leave the foreign text in place.
    ASSERT_TRUE(PlayerProgressHelper::SavePlayerProgress(progress));
    EXPECT_EQ(Read().coins, 31);
}

}  // namespace
