// A block's fall into its new floor: it lasts its height over FallSpeed, lands level with the
// floor's origin, plays its landing dust, and the last block of a move announces the end of
// the drops at 0.7 of its fall, before it has landed.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"

namespace {

constexpr float kFallStep = 0.005f;

class DoneListener : public engine::Component {
  public:
    std::vector<float> at;  // unscaled seconds

  protected:
    void OnEnable() override {
        game::Bus<game::Message::OnGravitationAnimDone>::AddListener(
            game::MakeCallback(this, &DoneListener::Done));
    }
    void OnDisable() override {
        game::Bus<game::Message::OnGravitationAnimDone>::RemoveListener(
            game::MakeCallback(this, &DoneListener::Done));
    }

  private:
    void Done() { at.push_back(engine::Runtime::Current()->time().unscaledTime); }
};

class BlockFallTest : public test_support::TowerWorld {};

TEST_F(BlockFallTest, LastsItsHeightOverFallSpeedAndTheLastAnnouncesAtSevenTenths) {
    struct Case {
        const char* label;
        float height;
        bool lastAnim;
        float duration;
        float message;  // seconds after the start; < 0: none
    };
    const Case cases[] = {
        {"two units at 4 per second, the last of a move", 2.0f, true, 0.5f, 0.35f},
        {"already level: done at once, the message without delay", 0.0f, true, 0.0f, 0.0f},
        {"one of several: no message", 1.2f, false, 0.3f, -1.0f},
    };
    BuildTower(Level(2));
    auto* listener = engine::CreateGameObject("Listener")->AddComponent<DoneListener>();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game::Block* block = BlockAt(0, k++);
        engine::Transform* t = block->transform();
        const glm::vec3 rest = t->localPosition();
        t->SetLocalPosition(rest + glm::vec3(0, c.height, 0));
        listener->at.clear();
        const float start = runtime->time().unscaledTime;
        block->StartFallAnimation(c.lastAnim);

        if (c.duration > 0.0f) {
            runtime->Advance(c.duration - kFallStep, kFallStep);
            EXPECT_GT(t->localPosition().y, 1e-4f) << "still falling";
            EXPECT_FALSE(block->fallVFX->isPlaying());
        }
        runtime->Advance(2 * kFallStep, kFallStep);
        EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-5f) << "landed level with the floor";
        EXPECT_EQ(glm::vec2(t->localPosition().x, t->localPosition().z), glm::vec2(rest.x, rest.z));
        EXPECT_TRUE(block->fallVFX->isPlaying()) << "the landing dust";
        runtime->Advance(1.0f, kFallStep);
        if (c.message < 0.0f) {
            EXPECT_TRUE(listener->at.empty());
        } else {
            ASSERT_EQ(listener->at.size(), 1u);
            EXPECT_NEAR(listener->at[0] - start, c.message, kFallStep + 1e-4f);
        }
    }
}

TEST_F(BlockFallTest, ABlockHandedOverWhileTheFloorsSwayLandsSquareOnItsNewFloor) {
    BuildTower(Level(3));
    game::Floor* from = tower->floor(2);
    game::Floor* to = tower->floor(1);
    from->transform()->SetEulerAngles({0, 0, 2.0f});  // mid-shake, the floors apart
    to->transform()->SetEulerAngles({0, 0, -1.0f});
    for (game::Block* block : {BlockAt(2, 0), BlockAt(2, 2)}) {
        // As gravity does: listed by the floor below, keeping its place in the world.
        from->RemoveBlock(block);
        to->AddBlock(block);
        const glm::quat tilted = block->transform()->localRotation();
        ASSERT_GT(glm::degrees(glm::angle(tilted)), 0.5f);
        block->StartFallAnimation(false);
    }
    runtime->Advance(0.5f, kFallStep);
    for (game::Block* block : to->Blocks()) {
        const glm::quat local = block->transform()->localRotation();
        // _Z blocks lie a quarter turn about the vertical on the floor.
        const glm::quat square = block->blockData->BlockOrientation == game::BlockOrientation::_Z
                                     ? glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))
                                     : glm::quat(1, 0, 0, 0);
        EXPECT_GT(std::abs(glm::dot(local, square)), 1.0f - 1e-6f) << block->gameObject()->name();
    }
}

}  // namespace
