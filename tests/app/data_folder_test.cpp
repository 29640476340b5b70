// The data folder under hostile conditions, through the real program (app::RunMain): a second
// copy of the game on the same folder, leftovers of interrupted saves, an oversized
// preferences file, and a disk that fills during a run (a file-size limit in a child process).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/app_info.h"
#include "app/host/data_folder_claim.h"
#include "app/scene/unsaved_notice.h"
#include "engine/time/runtime.h"
#include "app/host/game_main.h"
#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/data_folder_lock.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/records/json.h"
#include "engine/platform/services/analytics_client.h"
#include "engine/platform/services/jsonl_analytics_client.h"
#include "engine/platform/system/log.h"
#include "game/core/core_test_env.h"
#include "game/core/encryptor.h"

namespace {

namespace fs = std::filesystem;

// Every Run of a test uses the same temporary folder, so a test can prepare files there, run the
// game several times and look at what each run left behind.
class DataFolderTest : public ::testing::Test {
  protected:
    // The fixed words give no frame count, so callers pass --frames in `extra`, as a headless run
    // needs one.
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> words = {"dicetower", "--headless", "--data-dir",
                                          data.path().string()};
        words.insert(words.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        for (const auto& w : words) argv.push_back(w.c_str());
        err.str("");
        out.str("");
        return app::RunMain(static_cast<int>(argv.size()), argv.data(), out, err,
                            app::BuiltInAssetsDir());
    }
    // A missing file gives null and undecodable text a default Json, so neither throws. A caller
    // that needs a real record has to check for an object itself.
    engine::Json SavedRecord() const {
        auto text = engine::ReadWholeFile(data.path() / "qfpp");
        if (!text) return nullptr;
        return engine::Json::try_parse(game::Encryptor::DecryptBase64(*text))
            .value_or(engine::Json());
    }

    testenv::CoreEnvironment env;
    testenv::TempFolder data;
    std::ostringstream out, err;
};

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderIsRefusedAndReadingToolsStillWork) {
    // This run leaves a record to compare with later. It must also let go of the folder on
    // returning, or the Acquire below would fail.
    ASSERT_EQ(Run({"--frames", "5"}), 0) << err.str();
    const engine::Json before = SavedRecord();
    {
        // Another copy of the game holds the folder.
        std::string error;
        // `other` holds the lock until the block ends. It is taken in the same process as the run
        // it must stop, so the lock has to exclude a second holder there too.
        auto other = engine::DataFolderLock::Acquire(data.path(), &error);
        ASSERT_TRUE(other) << error;
        EXPECT_EQ(Run({"--frames", "5"}), 2);
        EXPECT_NE(err.str().find("another copy of the game is using the data folder " +
                                 data.path().string()),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(SavedRecord(), before) << "the refused copy wrote nothing";

        // Showing the save only reads it, so the tool must succeed while the folder is held.
        std::ostringstream shown, problems;
        std::vector<std::string> show = {"dicetower-tools", "save", "show", "--data-dir",
                                         data.path().string()};
        std::vector<const char*> argv;
        for (const auto& w : show) argv.push_back(w.c_str());
        EXPECT_EQ(app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), shown, problems), 0)
            << problems.str();
        EXPECT_NE(shown.str().find("\"Level\""), std::string::npos) << shown.str();
    }
    // Leaving the block destroyed `other`, which released the folder.
    EXPECT_EQ(Run({"--frames", "5"}), 0) << "the folder is free again once the other copy quits";
}

// Two copies started at the same moment on a new folder, fifty times over: one takes it, and
// the other always names that copy. (The holder's clean-up of leftovers used to remove the other
// copy's folder-check file, which then blamed the folder.)
TEST(DataFolderRaceTest, TwoCopiesStartingTogetherAlwaysNameTheOther) {
    enum Outcome { kTook = 0, kNamedTheOther = 1, kOtherReason = 3 };
    int losses = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testenv::TempFolder parent;
        const std::string folder = (parent.path() / "data").string();
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                char c;
                (void)!::read(go[0], &c, 1);  // the parent's close starts both at once
                app::DataFolderClaim claim = app::ClaimDataFolder(folder);
                if (claim.lock) {
                    ::usleep(20000);  // still holding it when the other one looks
                    ::_exit(kTook);
                }
                const bool named = claim.refusal == 2 &&
                                   claim.problem.rfind("another copy of the game is using", 0) == 0;
                ::_exit(named ? kNamedTheOther : kOtherReason);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        int took = 0;
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_NE(WEXITSTATUS(status), kOtherReason);
            took += WEXITSTATUS(status) == kTook;
            losses += WEXITSTATUS(status) == kNamedTheOther;
        }
        EXPECT_GE(took, 1);
    }
    EXPECT_GT(losses, 0) << "the two copies never met";
}

// The default folder (no --data-dir) that cannot hold files (below a plain file, so that it
// cannot be made even by root, who may write in any folder): the game plays on, the log says
// why in one line instead of one per save, preference and funnel event, and the player is told
// on screen for a few seconds.
TEST(UnwritableDataFolderTest, TheGamePlaysSaysWhyOnceAndTellsThePlayer) {
    testenv::CoreEnvironment env;
    ASSERT_TRUE(engine::WriteFileAtomically(env.data.path() / "plain", "not a folder"));
    const fs::path folder = env.data.path() / "plain" / "dicetower";
    engine::PersistentData::SetFolder(folder);
    engine::ScopedLogCapture log;
    const char* argv[] = {"dicetower", "--headless", "--frames", "30"};
    std::ostringstream out, err;
    EXPECT_EQ(app::RunMain(4, argv, out, err, app::BuiltInAssetsDir()), 0) << err.str();
    std::vector<std::string> errors;
    for (const std::string& line : log.lines())
        if (line.rfind("E ", 0) == 0) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("the data folder " + folder.string() + " cannot hold files"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("progress will not be kept"), std::string::npos);

    engine::Runtime runtime;
    app::UnsavedNotice* notice = app::UnsavedNotice::Show();
    runtime.StepFrames(2, engine::Runtime::kDefaultStep);
    EXPECT_TRUE(notice->shown());
    runtime.StepFrames(static_cast<int>(app::UnsavedNotice::kShownSeconds * 60) + 2,
                       engine::Runtime::kDefaultStep);
    EXPECT_FALSE(notice->shown()) << "once, for a few seconds";
}

TEST_F(DataFolderTest, TheCopyThatHoldsTheFolderClearsLeftoversOfInterruptedWrites) {
    const std::vector<std::string> leftovers = {"qfpp.tmp-4242-0-0badf00d",
                                                "preferences.json.tmp-77-3-12345678",
                                                ".dicetower-probe-4242"};
    // Near misses that must survive: a save set aside earlier, a name ending in ".tmp" with no
    // dash after it, and a symbolic link whose name does contain ".tmp-". The lines below use
    // these by index, so their order matters.
    const std::vector<std::string> kept = {"qfpp.undecodable-20260101-101010", "notes.tmp",
                                           "link.tmp-1"};
    for (const auto& name : leftovers) ASSERT_TRUE(engine::WriteFileAtomically(data.path() / name, "x"));
    testenv::TempFolder elsewhere;
    const fs::path outside = elsewhere.path() / "precious";
    ASSERT_TRUE(engine::WriteFileAtomically(outside, "mine"));
    ASSERT_TRUE(engine::WriteFileAtomically(data.path() / kept[0], "kept aside"));
    ASSERT_TRUE(engine::WriteFileAtomically(data.path() / kept[1], "not ours"));
    fs::create_symlink(outside, data.path() / kept[2]);

    ASSERT_EQ(Run({"--frames", "5"}), 0) << err.str();
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(data.path() / name)) << name;
    // symlink_status looks at the link itself; a plain exists() would follow it and report on the
    // target.
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(data.path() / name))) << name;
    // The link's target outside the data folder must be untouched as well.
    EXPECT_EQ(engine::ReadWholeFile(outside), "mine");
}

TEST_F(DataFolderTest, AHugePreferencesFileIsSetAsideUnread) {
    {
        std::ofstream huge(data.path() / "preferences.json", std::ios::binary);
        // The text is valid JSON with 2097152 bytes of padding, so its size is the only reason to
        // set it aside. The block closes the stream, putting every byte on disk before the run.
        huge << "{\"musicOn\": true, \"padding\": \"" << std::string(2 << 20, 'x') << "\"}";
    }
    engine::ScopedLogCapture log;
    ASSERT_EQ(Run({"--frames", "5"}), 0) << err.str();
    EXPECT_TRUE(log.Contains("preferences file " + (data.path() / "preferences.json").string() +
                             " is damaged"))
        << testing::PrintToString(log.lines());
    // The time in the name comes from the environment's fixed clock, which makes the full name
    // predictable.
    const fs::path aside = data.path() / "preferences.json.too-large-20260314-092653";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_GT(fs::file_size(aside), 2u << 20) << "kept byte for byte";
    EXPECT_LT(fs::file_size(data.path() / "preferences.json"), 4096u) << "a fresh file";
}

// A disk that fills during a long run: a file-size limit on a child process makes every write
// past it fail (EFBIG) as a full disk would (ENOSPC). The analytics log meets the limit first;
// it must give way whole lines at a time, and the save must keep every win: the same seeded
// run without the limit ends on the same record.
TEST_F(DataFolderTest, AFullDiskDuringARunKeepsTheSaveAndTheLogGivesWay) {
    // The limit is 6144 bytes and applies to each file separately, not to the folder's total.
    constexpr rlim_t kLimit = 6 * 1024;
    // Plays one seeded run in a child process, because the size limit holds for a whole process
    // and would otherwise hit the rest of the tests. The child leaves through _exit, so it never
    // returns into the test framework it was forked from; the parent learns the result from its
    // exit status alone.
    auto play = [&](const fs::path& folder, bool limited) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (limited) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
                // Sets the soft and the hard limit to the same value.
                rlimit limit{kLimit, kLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The environment records events in memory; this run needs the client that writes the
            // log file. Setting it in the child leaves the parent's client as it was.
            engine::Analytics::SetClient(std::make_unique<engine::JsonlAnalyticsClient>());
            std::vector<std::string> words = {"dicetower", "--headless", "--data-dir",
                                              folder.string(), "--autoplay", "--levels", "30",
                                              "--seed", "5"};
            std::vector<const char*> argv;
            for (const auto& w : words) argv.push_back(w.c_str());
            std::ostringstream quiet;
            ::_exit(app::RunMain(static_cast<int>(argv.size()), argv.data(), quiet, quiet,
                                 app::BuiltInAssetsDir()));
        }
        int status = -1;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // WIFEXITED tells a normal exit from death by a signal, which has no exit status to read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    };
    testenv::TempFolder roomy;
    play(roomy.path(), false);
    play(data.path(), true);

    const fs::path log = data.path() / engine::JsonlAnalyticsClient::kFileName;
    ASSERT_TRUE(fs::exists(log));
    // Without this the test could pass with a log that never met the limit.
    EXPECT_GT(fs::file_size(roomy.path() / engine::JsonlAnalyticsClient::kFileName), kLimit)
        << "the run writes more than the limit allows";
    EXPECT_LE(fs::file_size(log), kLimit);
    std::ifstream lines(log);
    int count = 0;
    // getline also accepts a last line with no newline, so this loop finds broken records but not
    // a missing line end; the check of the last byte covers that.
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(engine::Json::try_parse(line).has_value()) << "line " << count << ": " << line;
    // An empty log would pass the loop without a single check.
    EXPECT_GT(count, 0);
    EXPECT_EQ(engine::ReadWholeFile(log)->back(), '\n') << "no torn line at the end";

    const engine::Json saved = SavedRecord();
    ASSERT_TRUE(saved.is_object()) << "the save decodes";
    auto text = engine::ReadWholeFile(roomy.path() / "qfpp");
    ASSERT_TRUE(text);
    engine::Json unlimited = engine::Json::parse(game::Encryptor::DecryptBase64(*text));
    // Shows that the run really won levels; two fresh records would compare equal too.
    EXPECT_GT(unlimited["Level"].get<int>(), 10);
    // Compares the whole record, quit time included. That can match because both children inherit
    // the same fixed clock and play the same seed.
    EXPECT_EQ(saved, unlimited);
}

}  // namespace
