#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "core_test_env.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "game/core/encryptor.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace {

using game::Encryptor;
using game::PlayerProgress;
using game::PlayerProgressHelper;

class SaveFileTest : public ::testing::Test {
  protected:
    std::filesystem::path SavePath() const { return env.data.path() / "qfpp"; }
    std::string Stored() const { return engine::ReadWholeFile(SavePath()).value_or("<missing>"); }
    // The JSON text inside the file.
    std::string Decoded() const { return Encryptor::DecryptBase64(Stored()); }
    void Store(const std::string& text) const {
        ASSERT_TRUE(engine::WriteFileAtomically(SavePath(), text));
    }
    static PlayerProgress Read() {
        return PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    }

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
    ExpectFresh(Read());
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(PlayerProgressHelper::SaveFilePath(), SavePath());
    // Base64 text only: no line break, no byte-order mark.
    EXPECT_EQ(Stored().find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    ExpectFresh(Read());
}

TEST_F(SaveFileTest, DecodedJsonHoldsExactlyTheTenKeysInOrder) {
    Read();
    auto json = nlohmann::ordered_json::parse(Decoded());
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Level", "globalLevelDoneCount", "tutorialDone", "coins",
                                        "musicOn", "sfxOn", "hapticOn", "appQuitTime",
                                        "finishedTutorials", "levelAttemptNum"}));
    EXPECT_TRUE(json["Level"].is_number_integer());
    EXPECT_TRUE(json["musicOn"].is_boolean());
    EXPECT_TRUE(json["appQuitTime"].is_number());
}

TEST_F(SaveFileTest, RoundTripKeepsEveryValueAndRebuildsTheDateTime) {
    PlayerProgress saved;
    saved.Level = 4;
    saved.globalLevelDoneCount = 17;
    saved.tutorialDone = true;
    saved.coins = 120;
    saved.musicOn = false;
    saved.sfxOn = false;
    saved.hapticOn = false;
    saved.appQuitTime = engine::Clock::MinutesSince0001(testenv::FixedReading().local);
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

TEST_F(SaveFileTest, UnreadableFilesAreReplacedByAFreshRecord) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not Base64", "this is not base64!"},
        {"bad Base64 length",
         "eyJMZXZlbCI6"
         "5"},
        {"Base64 of broken JSON", Encryptor::EncryptBase64("{\"Level\": 3, \"coins\":")},
        {"Base64 of a JSON list", Encryptor::EncryptBase64("[1, 2, 3]")},
        {"Base64 of bytes that are not UTF-8", Encryptor::EncryptBase64("{\"a\":\"\xff\xfe\"}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.content);
        engine::ScopedLogCapture log;
        ExpectFresh(Read());
        EXPECT_TRUE(log.lines().empty());  // a fresh start is not an error
        // The fresh record is what the file holds now.
        EXPECT_EQ(nlohmann::json::parse(Decoded())["levelAttemptNum"], 1);
    }
}

TEST_F(SaveFileTest, MissingKeysTakeFreshValuesAndUnknownOrMistypedOnesAreIgnored) {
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

TEST_F(SaveFileTest, CountersSaturateAndNeverReadBelowTheirStart) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* stored;
        int level, attempt;
    };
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
    for (auto fault : {engine::AtomicWriteFault::Write, engine::AtomicWriteFault::Flush,
                       engine::AtomicWriteFault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        engine::ScopedAtomicWriteFault failing(fault);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(PlayerProgressHelper::SavePlayerProgress(newer));
        EXPECT_TRUE(log.Contains("cannot save progress")) << testing::PrintToString(log.lines());
        EXPECT_EQ(Stored(), before);
        EXPECT_FALSE(std::filesystem::exists(env.data.path() / "qfpp.tmp"));
    }
    EXPECT_EQ(Read().Level, 3);
    EXPECT_TRUE(PlayerProgressHelper::SavePlayerProgress(newer));
    EXPECT_EQ(Read().Level, 9);
}

TEST_F(SaveFileTest, FreshRecordStillComesWhenItCannotBeWritten) {
    engine::ScopedAtomicWriteFault failing(engine::AtomicWriteFault::Write);
    ExpectFresh(Read());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveFileTest, SaveThatCannotBeReadIsNotWrittenOverAtStart) {
    // A save file the process cannot read (here a folder in its place) is not garbage: it may
    // hold a good record, so the fresh one is not written over it at start-up.
    std::filesystem::create_directories(SavePath() / "inside");
    engine::ScopedLogCapture log;
    ExpectFresh(Read());
    EXPECT_TRUE(std::filesystem::exists(SavePath() / "inside"));
    EXPECT_TRUE(log.Contains("cannot read progress"));
}

TEST(PlayerProgressTest, CoinsAndLevelNumbers) {
    PlayerProgress p;
    p.Level = 4;
    EXPECT_EQ(p.GUILevel(), 5);
    EXPECT_EQ(p.NextGUILevel(), 6);

    p.coins = 10;
    p.SpendCoins(25);
    EXPECT_EQ(p.coins, 0);
    p.AddCoins(-7);  // applied as it comes
    EXPECT_EQ(p.coins, -7);
    p.coins = 2147483600;
    p.AddCoins(1000);  // saturates instead of wrapping
    EXPECT_EQ(p.coins, 2147483647);
}

TEST(PlayerProgressTest, CountsStopAtTheIntRange) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    PlayerProgress p;
    p.Level = kMax;
    p.globalLevelDoneCount = kMax - 1;
    p.levelAttemptNum = kMax;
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
    p.appQuitTime = 1440.0 * 365 + 90.5;  // 0002-01-01 01:30:30
    p.FillData();
    using namespace std::chrono;
    EXPECT_EQ(p.appQuitDateTime, engine::LocalTimePoint(local_days{year{2} / January / 1} +
                                                        hours(1) + minutes(30) + seconds(30)));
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
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Encryptor::EncryptBase64(plain), encoded);
        EXPECT_EQ(Encryptor::DecryptBase64(encoded), plain);
    }
    EXPECT_EQ(Encryptor::EncryptBase64("\xc3\xa9t\xc3\xa9"), "w6l0w6k=");  // UTF-8 "été"
    EXPECT_EQ(Encryptor::DecryptBase64("Zm9v\r\nYmFy\n"), "foobar");       // white space skipped
}

TEST(EncryptorTest, MalformedInputGivesEmptyText) {
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm9*", "=Zm9", "Zm=v",
                            "/w==" /* byte 0xFF: not UTF-8 */}) {
        EXPECT_EQ(Encryptor::DecryptBase64(bad), "") << bad;
    }
}

}  // namespace
