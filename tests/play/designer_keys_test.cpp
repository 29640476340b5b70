// The designer's tool keys act on the running game: the chest is collected, every block shows
// its normal or grayed look; other keys do nothing.
#include <gtest/gtest.h>

#include "app/host/designer_keys.h"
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
};

TEST_F(DesignerKeysTest, FunctionKeysRunTheDesignerTools) {
    Start({Level(game::DiceGameplayType::Classic, 4)});
    engine::CreateGameObject("DesignerKeys")->AddComponent<app::DesignerKeys>();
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

}  // namespace
