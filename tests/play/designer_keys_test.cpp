// The designer's tool keys act on the running game: the chest is collected, every block shows
// its normal or grayed look; other keys do nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host/designer_keys.h"
#include "app/host/keyboard_focus.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json.h"
#include "game/core/encryptor.h"
#include "game/core/game_manager.h"
#include "game/core/player_progress_helper.h"
#include "engine/anim/animator.h"
#include "engine/platform/events/key_events.h"
#include "engine/scene/game_object.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/tower_view/block_visuals.h"
#include "play/play_world.h"

namespace {

class DesignerKeysTest : public test_support::PlayWorld {
  protected:
    int Grayed() {
        int grayed = 0;
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* b : tower()->floor(f)->Blocks())
                grayed +=
                    b->gameObject()->GetComponentInChildren<game::BlockVisuals>(true)->isNormalLook
                        ? 0
                        : 1;
        return grayed;
    }
    void Key(const char* key) {
        engine::KeyEvents::Push({key});
        runtime->Step();
    }
    // The window's keyboard as --designer sets it up.
    void DesignerKeyboard() {
        app::AddDesignerKeys(
            *engine::CreateGameObject("Keyboard")->AddComponent<app::KeyboardFocus>());
    }
};

TEST_F(DesignerKeysTest, FunctionKeysRunTheDesignerTools) {
    Start({Level(game::DiceGameplayType::Classic, 4)});
    DesignerKeyboard();
    const int blocks = BlocksStanding();

    Key("F4");
    EXPECT_EQ(Grayed(), blocks);
    Key("F3");
    EXPECT_EQ(Grayed(), 0);
    Key("Q");
    Key("F11");
    EXPECT_EQ(BlocksStanding(), blocks);

    Key("F5");  // the shake tools run without touching the model
    Key("F6");
    Key("F7");
    EXPECT_EQ(BlocksStanding(), blocks);

    Key("F2");
    runtime->Advance(0.2f);
    EXPECT_EQ(tower()->treasure->chestAnimator->currentState(), "Collect");
}

// F12 clears the save and the record in memory: a pull afterwards (and the save at quit) brings
// none of the old progress back.
TEST_F(DesignerKeysTest, F12ClearsTheRecordSoThatNothingComesBack) {
    game::PlayerProgress returning;
    returning.Level = 0;
    returning.coins = 4321;
    savedRecord = returning;
    Start({Level(game::DiceGameplayType::Classic, 4)});
    DesignerKeyboard();
    ASSERT_EQ(manager().Progress.coins, 4321);
    const auto save = game::PlayerProgressHelper::SaveFilePath();

    Key("F12");
    EXPECT_FALSE(std::filesystem::exists(save));
    std::vector<game::Block*> allowed = AllowedBlocks(true);
    ASSERT_FALSE(allowed.empty());
    Press(ScreenPointOf(allowed.front()));
    Settle();
    EXPECT_LT(manager().Progress.coins, 100) << "the old coins came back with the pull";
    manager().UpdateProgress();  // what a pause or the quit saves
    auto stored = engine::ReadWholeFile(save);
    ASSERT_TRUE(stored);
    auto json = engine::Json::parse(game::Encryptor::DecryptBase64(*stored));
    EXPECT_LT(json["coins"].get<int64_t>(), 100) << json.dump();
}

TEST_F(DesignerKeysTest, WithoutTheDesignerFlagTheFunctionKeysDoNothing) {
    game::PlayerProgress returning;
    returning.coins = 77;
    savedRecord = returning;
    Start({Level(game::DiceGameplayType::Classic, 4)});
    engine::CreateGameObject("Keyboard")->AddComponent<app::KeyboardFocus>();
    const int blocks = BlocksStanding(), grayed = Grayed();
    for (const char* key : {"F2", "F3", "F4", "F9", "F12"}) Key(key);
    runtime->Advance(0.3f);
    EXPECT_EQ(manager().Progress.coins, 77);
    EXPECT_TRUE(std::filesystem::exists(game::PlayerProgressHelper::SaveFilePath()));
    EXPECT_EQ(Grayed(), grayed);
    EXPECT_EQ(BlocksStanding(), blocks);
    EXPECT_NE(tower()->treasure->chestAnimator->currentState(), "Collect");
}

}  // namespace
