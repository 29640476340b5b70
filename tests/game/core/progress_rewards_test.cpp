// What a player's progress earns and keeps: the stars and bests of each way of winning, replays
// that leave the current level where it is, combo milestones paid once, the shop's purchases,
// the level of the day and its streak, and the new record fields read from old or damaged saves.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>

#include "core_test_env.h"
#include "engine/platform/records/json.h"
#include "engine/time/runtime.h"
#include "game/core/configuration.h"
#include "game/core/daily_level.h"
#include "game/core/game_manager.h"
#include "game/core/level_stars.h"
#include "game/core/bus.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"
#include "game/core/rewards_configuration.h"
#include "game/core/theme_look.h"
#include "game/core/vela_analitics_manager.h"
#include "game/model/play_out.h"
#include "engine/platform/system/random.h"
#include "support/bus_probe.h"

namespace {

using game::GameManager;
using game::GameState;
using game::PlayMode;

// Runs a real GameManager over a save file in the test environment. Tests drive it by calls and
// bus messages, then compare its state in memory with what Saved reads from disk.
class ProgressRewardsTest : public test_support::BusTest {
  protected:
    // The root is set before a test body runs, because the stars rule, the combo bonuses and the
    // shop prices come from the shipped configuration.
    ProgressRewardsTest() { game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR); }
    // The order matters: the runtime and its objects go first, while the configuration they may
    // use still exists. The base class cleans up last.
    void TearDown() override {
        runtime.reset();
        game::Configuration::ResetInstancesForTests();
        BusTest::TearDown();
    }
    // The game manager over `saved` (a fresh record when none), in Gameplay.
    GameManager& Start(std::optional<game::PlayerProgress> saved = std::nullopt) {
        // Without a record nothing is written, so the manager starts from whatever file is there.
        // A second Start in the same test therefore continues from the first one's save.
        if (saved) game::PlayerProgressHelper::SavePlayerProgress(*saved);
        runtime.emplace();
        auto* gm = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::CreateGameObject("Analytics")->AddComponent<game::VelaAnaliticsManager>();
        runtime->StepFrames(2);
        return *gm;
    }
    // Lets a requested level change take effect. Tests call it after PlayLevel, RestartLevel or
    // ContinueAfterWin, before they act on the new level.
    void NextFrames() { runtime->StepFrames(2); }
    // Reads the file again rather than looking at gm.Progress, so a value that was changed in
    // memory but not saved is noticed.
    static game::PlayerProgress Saved() {
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
    }

    testenv::CoreEnvironment env;
    // Declared after env, so it is also destroyed before it if TearDown has not already emptied
    // it.
    std::optional<engine::Runtime> runtime;
};

TEST(LevelStars, EachWayOfWinningHasItsStars) {
    struct Case {
        const char* way;
        // The three values are whether the winning block count was reached, the floor where the
        // chest was opened (-1 for none) and the floor where it unlocks.
        game::LevelWin win;
        int digFloors, stars;
    } cases[] = {
        {"chest opened where it unlocks", {false, 4, 4}, 1, 1},
        {"chest opened one floor deeper", {false, 3, 4}, 1, 2},
        {"chest opened far deeper", {false, 0, 4}, 1, 2},
        {"digging rule of two floors, one dug", {false, 3, 4}, 2, 1},
        {"no digging asked: any chest", {false, 4, 4}, 0, 2},
        {"down to the winning count", {true, 1, 4}, 1, 3},
        {"winning count without a chest", {true, -1, 4}, 1, 3},
        {"no chest opened", {false, -1, 4}, 0, 1},
    };
    // The count wins three stars whatever the chest did. Otherwise the floors dug are compared
    // with digFloors: opened at 3 and unlocked at 4 is one floor, enough for two stars when one is
    // asked but not when two are. Without a chest it stays at one star, even if no digging is
    // asked.
    for (const Case& c : cases) EXPECT_EQ(game::StarsFor(c.win, c.digFloors), c.stars) << c.way;
}

TEST_F(ProgressRewardsTest, AWinRecordsItsStarsAndTheBestNeverFalls) {
    game::PlayerProgress saved;
    saved.Level = 2;
    GameManager& gm = Start(saved);
    // Level 2 dug to the winning count: three stars; 20 coins paid in all.
    gm.PayCoins(20);
    // This note is what earns the three stars; the chest noted next does not lower them.
    gm.NoteBlockCountWin();
    gm.NoteChestOpened(1, 4);
    gm.OnLevelWin();
    // LastWin describes the win just played and also carries the bests after it, so the card and
    // the save can be checked separately.
    EXPECT_EQ(gm.LastWin.stars, 3);
    EXPECT_TRUE(gm.LastWin.newBest);
    EXPECT_EQ(Saved().StarsOf(2), 3);
    EXPECT_EQ(Saved().BestCoinsOf(2), 20);
    EXPECT_EQ(Saved().Level, 3);

    // Replayed with the chest opened at once for more coins: one star, the stars' best stays.
    ASSERT_TRUE(gm.PlayLevel(2));
    NextFrames();
    gm.PayCoins(35);
    // Opened on the floor where it unlocks: no floors dug, hence one star.
    gm.NoteChestOpened(4, 4);
    gm.OnLevelWin();
    EXPECT_EQ(gm.LastWin.stars, 1);
    EXPECT_EQ(gm.LastWin.bestStars, 3);
    // Stars and coins are kept as two separate bests: the 3 comes from the first win and the 35
    // from the second. No single game needs to have reached both.
    EXPECT_EQ(gm.LastWin.bestCoins, 35);
    EXPECT_EQ(Saved().StarsOf(2), 3);
    EXPECT_EQ(Saved().BestCoinsOf(2), 35);
    // Recording level 2 makes the list long enough for index 2, and the entries before it are
    // filled with 0, meaning no rating yet.
    EXPECT_EQ(Saved().StarsOf(0), 0);  // levels in between stay unrated
}

TEST_F(ProgressRewardsTest, ReplayingAWonLevelNeverMovesTheCurrentLevel) {
    game::PlayerProgress saved;
    saved.Level = 5;
    saved.levelAttemptNum = 2;
    // One star for each of the levels 0 to 4, all below the current level 5.
    saved.levelStars = {1, 1, 1, 1, 1};
    GameManager& gm = Start(saved);
    // The current level is 5, so 6 is not open yet. A refused call leaves the mode as it was, and
    // so does a negative level.
    EXPECT_FALSE(gm.PlayLevel(6));  // locked: nothing changes
    EXPECT_EQ(gm.Mode(), PlayMode::Current);
    EXPECT_FALSE(gm.PlayLevel(-1));

    ASSERT_TRUE(gm.PlayLevel(1));
    NextFrames();
    EXPECT_EQ(gm.Mode(), PlayMode::Replay);
    EXPECT_EQ(gm.PlayedLevel(), 1);
    gm.OnLevelLose(false);  // a replay's loss is no attempt at the current level
    gm.RestartLevel();
    NextFrames();
    // Neither the loss nor the restart counted: the 2 from the save is still there. In the current
    // level the same steps would concern this number.
    EXPECT_EQ(gm.Progress.levelAttemptNum, 2);
    // Opened at floor 0 after unlocking at 3, which is three floors dug and two stars. That beats
    // the one star in the save, so the replay's result can be seen in the file.
    gm.NoteChestOpened(0, 3);
    gm.OnLevelWin();
    EXPECT_EQ(gm.Progress.Level, 5);
    // A replayed win leaves Level, the count of won levels and the attempt number alone. Its stars
    // are still recorded.
    EXPECT_EQ(gm.Progress.globalLevelDoneCount, 0);
    EXPECT_EQ(gm.Progress.levelAttemptNum, 2);
    EXPECT_EQ(Saved().StarsOf(1), 2);
    EXPECT_EQ(Saved().Level, 5);

    gm.ContinueAfterWin();  // the win card's button: back to the player's own level
    NextFrames();
    EXPECT_EQ(gm.Mode(), PlayMode::Current);
    EXPECT_EQ(gm.PlayedLevel(), 5);
    EXPECT_EQ(gm.GameState(), GameState::Gameplay);
}

TEST_F(ProgressRewardsTest, AComboMilestonePaysOnceALevel) {
    GameManager& gm = Start();
    const game::RewardsConfiguration& rewards = game::RewardsConfiguration::instance();
    ASSERT_GE(rewards.ComboMilestones.size(), 2u);
    struct Milestone {
        int combo, coins;
    };
    // Milestones and bonuses are parallel lists: the same index gives the combo to reach and the
    // coins it pays.
    const Milestone first{rewards.ComboMilestones[0], rewards.ComboBonuses[0]};
    const Milestone second{rewards.ComboMilestones[1], rewards.ComboBonuses[1]};
    using Combo = game::Bus<game::Message::OnCombo>;
    const int coins = gm.Progress.coins;
    // The combo is sent step by step, as it grows in play, so the milestone is reached at its
    // exact count.
    for (int c = 1; c <= first.combo; ++c) Combo::Broadcast(c);
    EXPECT_EQ(gm.Progress.coins, coins + first.coins);
    EXPECT_EQ(gm.LastComboBonus, first.coins);
    EXPECT_EQ(Saved().coins, coins + first.coins);  // paid and saved at once
    // A paid re-throw starts the combo again: reaching the same count pays nothing more.
    for (int c = 1; c <= first.combo; ++c) Combo::Broadcast(c);
    EXPECT_EQ(gm.Progress.coins, coins + first.coins);
    // The last bonus goes back to 0 when a combo step pays nothing; otherwise it would still show
    // the earlier payment. ComboBonusPaid, in contrast, adds up over the level.
    EXPECT_EQ(gm.LastComboBonus, 0);
    // Starts one past the first milestone, so the payment here can come from the second one alone.
    for (int c = first.combo + 1; c <= second.combo; ++c) Combo::Broadcast(c);
    EXPECT_EQ(gm.Progress.coins, coins + first.coins + second.coins);
    EXPECT_EQ(gm.ComboBonusPaid, first.coins + second.coins);
    // The next level pays its milestones again.
    gm.RestartLevel();
    NextFrames();
    EXPECT_EQ(gm.ComboBonusPaid, 0);
    for (int c = 1; c <= first.combo; ++c) Combo::Broadcast(c);
    EXPECT_EQ(gm.ComboBonusPaid, first.coins);
}

TEST_F(ProgressRewardsTest, ShopPurchasesAreKeptAfterAReloadAndRefusedWhenUnaffordable) {
    const game::RewardsConfiguration& rewards = game::RewardsConfiguration::instance();
    ASSERT_GE(rewards.Themes.size(), 2u);
    const game::ThemeSO& theme = rewards.Themes[1];
    game::PlayerProgress saved;
    // One coin short, to test the price limit at its edge.
    saved.coins = theme.price - 1;
    GameManager& gm = Start(saved);
    EXPECT_FALSE(gm.BuyTheme(theme.name));
    // Choosing needs ownership, so it cannot be used to get round a refused purchase. None of the
    // three refusals may cost a coin.
    EXPECT_FALSE(gm.ChooseTheme(theme.name));  // not owned
    EXPECT_FALSE(gm.BuyTheme("NoSuchTheme"));
    EXPECT_EQ(gm.Progress.coins, theme.price - 1);

    // Brings the purse to exactly theme.price + HintPackPrice: the one missing coin plus the price
    // of a hint pack. The two purchases must then leave 0, which shows that each price is taken
    // once.
    gm.PayCoins(1 + rewards.HintPackPrice);
    ASSERT_TRUE(gm.BuyTheme(theme.name));
    EXPECT_FALSE(gm.BuyTheme(theme.name));  // once
    // Buying a theme also puts it to use, with no separate ChooseTheme call.
    EXPECT_EQ(game::ChosenTheme(), theme.name);
    ASSERT_TRUE(gm.BuyHints());
    EXPECT_EQ(gm.Progress.coins, 0);
    EXPECT_FALSE(gm.BuyHints());

    runtime.reset();  // the game is closed and opened again
    // Started without a record on purpose, so the purchases can come from nowhere but the file.
    GameManager& again = Start();
    EXPECT_TRUE(again.Progress.OwnsTheme(theme.name));
    EXPECT_EQ(again.Progress.chosenTheme, theme.name);
    EXPECT_EQ(game::ChosenTheme(), theme.name);
    EXPECT_EQ(again.Progress.hints, rewards.HintPackSize);
    EXPECT_TRUE(again.SpendHint());
    EXPECT_TRUE(again.ChooseTheme(""));  // the base look is always there
    EXPECT_TRUE(again.ChooseTheme(theme.name));
    // Spending a hint is saved at once, without waiting for a win or for the game to close.
    EXPECT_EQ(Saved().hints, rewards.HintPackSize - 1);
}

TEST_F(ProgressRewardsTest, TheDailyKeepsItsOwnBestAndCountsDaysInARow) {
    GameManager& gm = Start();
    const game::RewardsConfiguration& rewards = game::RewardsConfiguration::instance();
    // Plays one whole daily level. Without deep it is won with no chest and no winning count,
    // which gives one star; with deep the count is noted and it gives three.
    auto playDailyAndWin = [&](int coins, bool deep) {
        // The level is built from the local day number, so moving env.now changes both the level
        // and the day its result is booked under.
        gm.PlayDaily(std::make_shared<game::LevelSO>(
            game::MakeDailyLevel(game::LocalDayNumber(), rewards.DailyLevel)));
        NextFrames();
        EXPECT_EQ(gm.Mode(), PlayMode::Daily);
        gm.PayCoins(coins);
        if (deep) gm.NoteBlockCountWin();
        gm.OnLevelWin();
        gm.ContinueAfterWin();
        NextFrames();
    };
    playDailyAndWin(30, false);
    playDailyAndWin(20, true);  // the same day: one day in a row, the best of both
    game::PlayerProgress p = Saved();
    EXPECT_EQ(p.dailyStreak, 1);
    // The best coins come from the first game and the best stars from the second. A second win on
    // the same day leaves the streak at 1.
    EXPECT_EQ(p.dailyBestCoins, 30);
    EXPECT_EQ(p.dailyBestStars, 3);
    EXPECT_EQ(p.Level, 0);  // the player's own level is untouched
    EXPECT_EQ(p.levelStars, std::vector<int>{});

    // Exactly one day further continues the streak. The new day also starts its own bests, so 10
    // coins replace yesterday's 30 although they are fewer.
    env.now.local += std::chrono::days(1);
    playDailyAndWin(10, false);  // the next day: a new best of its own
    p = Saved();
    EXPECT_EQ(p.dailyStreak, 2);
    EXPECT_EQ(p.dailyBestCoins, 10);
    EXPECT_EQ(p.dailyBestStars, 1);

    // Two days on from the last win leaves a gap, and the streak begins again at 1 rather than
    // dropping to 0, since today's win counts.
    env.now.local += std::chrono::days(2);  // a day missed
    playDailyAndWin(10, false);
    EXPECT_EQ(Saved().dailyStreak, 1);
}

TEST(DailyLevel, OneLevelADayTheSameOnEveryRunAndPlayable) {
    const game::DailyLevelRange range;
    std::set<std::string> looks;
    for (int day = 739000; day < 739000 + 60; ++day) {
        const game::LevelSO level = game::MakeDailyLevel(day, range);
        // Made twice from the same day and range, the level must be equal in every compared field.
        // A draw from shared or time-based randomness would break this.
        EXPECT_EQ(level, game::MakeDailyLevel(day, range)) << day;
        EXPECT_NO_THROW(game::CheckLevel(level, level.name)) << day;
        std::string look = engine::WriteFields(level).dump();
        // The set drops repeats, so its size is the number of different levels among the 60 days.
        looks.insert(look);
    }
    // Different days give different levels (a repeat now and then is no fault).
    EXPECT_GE(looks.size(), 50u);
}

TEST(DailyStreak, SameDayKeepsNextDayAddsAGapRestarts) {
    struct Case {
        // From day 738999 to 739000 a streak of 4 becomes 5, and a second win on day 739000 leaves
        // it at 4. A last day later than today, as after the clock was set back, restarts at 1. So
        // does a negative streak, which would otherwise give -6.
        int lastDay, streak, today, next;
    } cases[] = {{0, 0, 739000, 1},     {738999, 4, 739000, 5}, {739000, 4, 739000, 4},
                 {738990, 9, 739000, 1}, {739005, 3, 739000, 1}, {738999, -7, 739000, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::NextDailyStreak(c.lastDay, c.streak, c.today), c.next)
            << c.lastDay << " " << c.streak;
}

TEST(ProgressRecord, AnOldSaveLoadsWithFreshValuesForTheNewFields) {
    game::PlayerProgress p;
    // Fills an existing record, so fields without a key keep the values p was constructed with.
    game::ProgressFromJson(engine::Json::parse(R"({"Level": 7, "coins": 90,
        "levelAttemptNum": 2, "seenRuleCards": 3})"),
                           p);
    EXPECT_EQ(p.Level, 7);
    EXPECT_EQ(p.coins, 90);
    EXPECT_EQ(p.StarsOf(3), 0);
    EXPECT_TRUE(p.ownedThemes.empty());
    EXPECT_EQ(p.chosenTheme, "");
    EXPECT_EQ(p.hints, 0);
    EXPECT_EQ(p.dailyStreak, 0);
}

TEST(ProgressRecord, ADamagedFieldCostsOnlyItself) {
    game::PlayerProgress p;
    game::ProgressFromJson(engine::Json::parse(R"({"Level": 7, "coins": 90,
        "levelStars": [3, "x", 9, -1, 2.5, 1], "levelBestCoins": [10, 20, 2000000],
        "ownedThemes": ["Harbour", 4, "", "Harbour", "Night"], "chosenTheme": 12,
        "hints": "lots", "dailyStreak": -3, "dailyBestStars": 4, "dailyDay": 739001})"),
                           p);
    EXPECT_EQ(p.Level, 7);
    EXPECT_EQ(p.coins, 90);
    // A bad entry becomes 0 instead of being dropped, because the position in the list is the
    // level number. Removing "x" would shift the last 1 from level 5 to level 4.
    EXPECT_EQ(p.levelStars, (std::vector<int>{3, 0, 0, 0, 0, 1}));
    EXPECT_EQ(p.levelBestCoins, (std::vector<int>{10, 20, 0}));
    // Theme names have no position to keep, so here bad, empty and repeated entries are simply
    // left out.
    EXPECT_EQ(p.ownedThemes, (std::vector<std::string>{"Harbour", "Night"}));
    EXPECT_EQ(p.chosenTheme, "");
    EXPECT_EQ(p.hints, 0);
    EXPECT_EQ(p.dailyStreak, 0);
    // Four is above the three stars a level can give, so it is refused, not lowered to 3.
    EXPECT_EQ(p.dailyBestStars, 0);
    EXPECT_EQ(p.dailyDay, 739001);
    // Written back, the record reads as itself.
    game::PlayerProgress again;
    // Cleaned values must be acceptable to the reader in turn. Otherwise a damaged save would
    // change a little more at each load and save.
    game::ProgressFromJson(game::ProgressToJson(p), again);
    EXPECT_EQ(again, p);
}

TEST(ProgressRecord, ResultsPastTheListsBoundAreNotRecorded) {
    game::PlayerProgress p;
    // kMaxRecordedLevels is the first index past the limit. Without the bound one result for a
    // huge level would make both lists grow up to it.
    p.RecordLevelResult(game::PlayerProgress::kMaxRecordedLevels, 3, 10);
    p.RecordLevelResult(-1, 3, 10);
    EXPECT_TRUE(p.levelStars.empty());
    p.RecordLevelResult(4, 7, -5);  // clamped to what a result can be
    EXPECT_EQ(p.StarsOf(4), 3);
    EXPECT_EQ(p.BestCoinsOf(4), 0);
    // The two lists grow together, so one level number can be used as an index into both.
    EXPECT_EQ(p.levelStars.size(), p.levelBestCoins.size());
}

}  // namespace

namespace {

TEST(CheckedDailyLevel, TheBuiltInPlayerWinsItOnTheModelAndTheSharedDrawsAreUntouched) {
    const game::DailyLevelRange range;
    const game::MatchSettings settings{3, 1, 4};
    for (int day = 739980; day < 739980 + 40; ++day) {
        engine::Random::InitState(5);
        // Notes the first number the shared generator gives after seed 5. The seed is then set
        // again, so any draw the level maker took from that generator would change the number
        // checked below.
        const int expected = engine::Random::Range(0, 1000000);
        engine::Random::InitState(5);
        const game::LevelSO level = game::CheckedDailyLevel(day, range, settings);
        EXPECT_EQ(engine::Random::Range(0, 1000000), expected) << "the game's own draws moved";
        EXPECT_EQ(level, game::CheckedDailyLevel(day, range, settings)) << day;
        bool won = false;
        // Looks again for the draw that produced the level, then for a game the built-in player
        // wins on it. The comparison comes first in the condition, so no games are played for
        // draws that gave another level, and both loops stop at the first win. The seed keeps day,
        // draw and game in separate bits: draw 1 and game 2 add 256 + 2 = 258 to the shifted day.
        for (int g = 0; g < game::kDailyGames && !won; ++g)
            for (int draw = 0; draw < game::kDailyDraws && !won; ++draw)
                won = level == game::MakeDailyLevel(day, range, draw) &&
                      game::BuiltInPlayerWins(level, settings,
                                              (static_cast<uint64_t>(day) << 16) ^ (draw << 8) ^ g,
                                              0);
        EXPECT_TRUE(won) << "day " << day << ": no draw won";
    }
}

}  // namespace
