// What a screen reader is told during play: the dice's faces at each throw, every block taken
// with the count left, a win with the level's number, and a loss, but not a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/tap_points.h"
#include "engine/platform/services/screen_reader.h"
#include "engine/text/texts.h"
#include "game/core/game_manager.h"
#include "game/gui/announcer.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

class AnnouncerPlayTest : public test_support::PlayWorld {
  protected:
    void SetUp() override {
        PlayWorld::SetUp();
        engine::ScreenReader::SetSink([this](const std::string& text) { said.push_back(text); });
    }
    void TearDown() override {
        engine::ScreenReader::SetSink(nullptr);
        PlayWorld::TearDown();
    }
    bool Said(const std::string& text) const {
        for (const std::string& s : said)
            if (s == text) return true;
        return false;
    }
    std::vector<std::string> said;
};

TEST_F(AnnouncerPlayTest, ThrowsMovesAndAWinAreSaid) {
    Start({Level(game::DiceGameplayType::Classic, 4, 4)});
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind("Dice thrown: ", 0), 0u) << said.front();
    const int before = BlocksStanding();
    std::vector<game::Block*> allowed = AllowedBlocks(true);
    ASSERT_FALSE(allowed.empty());
    Press(ScreenPointOf(allowed.front()));
    Settle();
    EXPECT_TRUE(Said("Block taken, " + std::to_string(before - 1) + " left.")) << said.back();
    runtime->Advance(2.0f);  // the coin's flight lands
    EXPECT_TRUE(Said(std::to_string(manager().Progress.coins) + " coins."));

    game::Treasure* chest = tower()->treasure.get();
    ASSERT_TRUE(chest->isTreasureClickable);
    auto at = app::TapPointOf(chest->gameObject());
    ASSERT_TRUE(at);
    Press(*at);
    EXPECT_TRUE(Said("Level 1 won!"));
}

TEST_F(AnnouncerPlayTest, ARestartIsNoLossButAFallIs) {
    Start({Level(game::DiceGameplayType::Classic, 4, 2)});
    manager().RestartLevel();
    runtime->StepFrames(3);
    for (const std::string& s : said) EXPECT_EQ(s.find("lost"), std::string::npos) << s;
    manager().OnLevelLose(false);
    runtime->StepFrames(2);
    EXPECT_TRUE(Said("The tower fell. Level 1 lost.")) << testing::PrintToString(said);
}

// The sentences come from the string tables: the faces read in each language's own order,
// and a move is told in the language chosen at that moment.
TEST_F(AnnouncerPlayTest, FacesAndSentencesAreSaidInThePlayersLanguage) {
    struct Restore {
        ~Restore() { engine::Texts::SetLanguage("en"); }
    } restore;
    Start({Level(game::DiceGameplayType::Classic, 4, 4)});
    struct Case {
        const char* language;
        const char* both;   // Color_3 with Shape_4
        const char* color;  // Color_1 alone (a colour die)
        const char* shape;  // Shape_6 alone (a shape die)
    };
    for (const Case& c : {Case{"en", "green star", "orange", "diamond"},
                          Case{"fr", "étoile sur fond vert", "orange", "losange"},
                          Case{"de", "Stern auf Grün", "Orange", "Raute"},
                          Case{"es", "estrella sobre fondo verde", "naranja", "rombo"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(engine::Texts::SetLanguage(c.language));
        using game::Announcer, game::BlockColor, game::BlockShape;
        EXPECT_EQ(Announcer::FaceName({BlockColor::Color_3, BlockShape::Shape_4}), c.both);
        EXPECT_EQ(Announcer::FaceName({BlockColor::Color_1, BlockShape::NoShape}), c.color);
        EXPECT_EQ(Announcer::FaceName({BlockColor::NoColor, BlockShape::Shape_6}), c.shape);
    }
    ASSERT_TRUE(engine::Texts::SetLanguage("fr"));
    said.clear();
    const int before = BlocksStanding();
    std::vector<game::Block*> allowed = AllowedBlocks(true);
    ASSERT_FALSE(allowed.empty());
    Press(ScreenPointOf(allowed.front()));
    Settle();
    EXPECT_TRUE(Said("Bloc retiré, il en reste " + std::to_string(before - 1) + "."))
        << testing::PrintToString(said);
    manager().OnLevelLose(false);
    runtime->StepFrames(2);
    EXPECT_TRUE(Said("La tour est tombée. Niveau 1 perdu.")) << testing::PrintToString(said);
}

}  // namespace
