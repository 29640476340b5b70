// The tray's slots for 1 to 6 dice, placed between the row's ends along world x; the frame
// and die scale of each count; an equal count leaves everything as it is.
#include "game/dice/dice_box_anim.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"

namespace {

class DiceBoxAnimTest : public ::testing::Test {
  protected:
    DiceBoxAnimTest() {
        // A tray whose row is not centred on the origin, under a moved parent: slots are placed
        // in world space.
        engine::GameObject* root = engine::CreateGameObject("Tray");
        root->transform()->SetPosition({10, -50, 3});
        tray = root->AddComponent<game::DiceBoxAnim>();
        tray->leftDicePos = Child(root, "Left", kLeft);
        tray->rightDicePos = Child(root, "Right", kRight);
        for (int i = 0; i < 6; ++i) tray->diceTopSlots.push_back(Child(root, "Slot", {}));
        tray->diceScales = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f};
        for (int n = 1; n <= 6; ++n) tray->frameSizes.push_back({1.5f * n, 1.0f + 0.1f * n});
        tray->frameSR = engine::CreateGameObject("Frame", root->transform())
                            ->AddComponent<engine::SpriteRenderer>();
    }
    engine::Transform* Child(engine::GameObject* parent, const char* name, glm::vec3 world) {
        engine::GameObject* go = engine::CreateGameObject(name, parent->transform());
        go->transform()->SetPosition(world);
        return go->transform();
    }
    glm::vec3 Slot(int i) { return tray->diceTopSlots[i]->position(); }

    static constexpr glm::vec3 kLeft{8.0f, -48.5f, 2.0f};  // L.x = 8, R.x = 14, M.x = 11
    static constexpr glm::vec3 kRight{14.0f, -48.5f, 2.0f};
    engine::Runtime runtime;
    game::DiceBoxAnim* tray = nullptr;
};

TEST_F(DiceBoxAnimTest, SlotsForOneToSixDice) {
    struct Case {
        int count;
        std::vector<float> xs;  // world x of each slot
    };
    const Case cases[] = {
        {1, {11.0f}},
        {2, {10.3f, 11.7f}},
        // Three: the ends half a unit in, the middle slot counted from the ends themselves.
        {3, {8.5f, 11.0f, 13.5f}},
        // Four: the ends a quarter in, the others evenly between those.
        {4, {8.25f, 8.25f + 5.5f / 3, 8.25f + 11.0f / 3, 13.75f}},
        {5, {8.0f, 9.5f, 11.0f, 12.5f, 14.0f}},
        {6, {8.0f, 9.2f, 10.4f, 11.6f, 12.8f, 14.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        tray->PrepareSlots(c.count);
        EXPECT_EQ(tray->lastDiceCount, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(Slot(i).x, c.xs[i], 1e-4f) << "slot " << i;
            EXPECT_NEAR(Slot(i).y, kLeft.y, 1e-4f);
            EXPECT_NEAR(Slot(i).z, kLeft.z, 1e-4f);
        }
        EXPECT_EQ(tray->frameSR->size, tray->frameSizes[c.count - 1]);
        EXPECT_EQ(tray->diceScale, tray->diceScales[c.count - 1]);
    }
}

TEST_F(DiceBoxAnimTest, AnEqualCountLeavesSlotsAndFrameAlone) {
    tray->PrepareSlots(4);
    // Whatever moved them since stays: the tray is not arranged again.
    tray->diceTopSlots[0]->SetPosition({0, 0, 0});
    tray->frameSR->size = {9, 9};
    tray->diceScale = 0.1f;
    tray->PrepareSlots(4);
    EXPECT_EQ(Slot(0), glm::vec3(0, 0, 0));
    EXPECT_EQ(tray->frameSR->size, glm::vec2(9, 9));
    EXPECT_EQ(tray->diceScale, 0.1f);
    tray->PrepareSlots(3);
    EXPECT_NEAR(Slot(0).x, 8.5f, 1e-4f);
    EXPECT_EQ(tray->frameSR->size, tray->frameSizes[2]);
    EXPECT_EQ(tray->diceScale, 0.9f);
}

}  // namespace
