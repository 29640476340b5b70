// Losses a player can read, through the real game: a double-coding level whose two dice left
// name no block shows those two dice on its card; a fallen tower's blocks never pass through
// one another, and the chest's counter goes with the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/lose_screen.h"
#include "game/gui/trap_marks.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

// How deep the points of box b reach inside box a, world units: the deepest of b's corners,
// edge middles and centre (at most a's half thickness). Each box is its world matrix and size;
// `toA` is a's inverse.
float Penetration(const glm::mat4& toA, glm::vec3 aSize, const glm::mat4& fromB, glm::vec3 bSize) {
    const glm::mat4 bInA = toA * fromB;
    float deepest = 0.0f;
    for (float x : {-0.5f, 0.0f, 0.5f})
        for (float y : {-0.5f, 0.0f, 0.5f})
            for (float z : {-0.5f, 0.0f, 0.5f}) {
                glm::vec3 p = bInA * glm::vec4(glm::vec3(x, y, z) * bSize, 1.0f);
                glm::vec3 inside = aSize * 0.5f - glm::abs(p);
                if (inside.x > 0 && inside.y > 0 && inside.z > 0)
                    deepest = std::max(deepest, std::min({inside.x, inside.y, inside.z}));
            }
    return deepest;
}

class ReadableLossesTest : public test_support::PlayWorld {
  protected:
    game::TrapMarks* marks() const {
        return engine::Scene::Active()->FindObjectOfType<game::TrapMarks>();
    }
    game::LoseScreen* lose() const {
        for (const auto& s : game::GUIManager::instance().AllOpenedUIScreens)
            if (s && s->GUIScreenType == game::GUIScreenType::GameoverLose)
                return s->GetComponent<game::LoseScreen>();
        return nullptr;
    }
};

TEST_F(ReadableLossesTest, NoMoveLeftsCardShowsTheTwoDiceThatNamedNoBlock) {
    bool found = false;
    for (uint64_t seed = 1; seed <= 30 && !found; ++seed) {
        Start({Level(DiceGameplayType::DoubleCoding, 7)}, seed);
        for (int moves = 0; moves < 60 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(true);
            if (blocks.empty()) blocks = AllowedBlocks();
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        if (state() == GameState::GameOverLose &&
            manager().LastLoss == game::LevelLoss::NoMoveLeft) {
            found = true;
            SCOPED_TRACE("seed " + std::to_string(seed));
            game::LoseScreen* card = lose();
            ASSERT_NE(card, nullptr);
            ASSERT_EQ(rules()->AllDicesLeft.size(), 2u);
            EXPECT_EQ(card->diceShown(), 2);
            EXPECT_TRUE(card->noMoveDice->gameObject()->activeInHierarchy());
            // One tile shows the colour die's colour, the other the shape die's shape.
            int colours = 0, shapes = 0;
            for (engine::Transform* tile : card->noMoveDice->transform()->children()) {
                auto* face =
                    tile->children().front()->gameObject()->GetComponent<engine::UiImage>();
                ASSERT_NE(face, nullptr);
                (face->preserveAspect ? shapes : colours) += 1;
            }
            EXPECT_EQ(colours, 1);
            EXPECT_EQ(shapes, 1);
        }
        runtime.reset();
        env.reset();
    }
    EXPECT_TRUE(found) << "no seed ran out of moves";
}

// Careless pulls on many towers until they fall; through the whole collapse, watched from the
// frame the tower falls, no block, nor the chest, sinks into another block deeper than resting
// contact does, and the chest's counter is gone.
TEST_F(ReadableLossesTest, AFallenTowersBlocksNeverPassThroughOneAnother) {
    const glm::vec3 blockSize{2.9f, 0.94f, 0.94f}, chestSize{1.2f, 0.58f, 0.84f};
    int falls = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start({Level(DiceGameplayType::Reroll, 7, 0)}, seed);
        for (int moves = 0; moves < 40 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(false);
            if (blocks.empty()) blocks = AllowedBlocks(true);
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            // Frame by frame up to the fall check, so that the collapse is watched from its
            // first frame.
            for (int i = 0; i < 600 && inputLocked() && state() == GameState::Gameplay; ++i)
                runtime->Step();
            for (int i = 0; i < 120 && state() == GameState::Gameplay; ++i) runtime->Step();
            if (state() == GameState::Gameplay) WaitForDice();
        }
        if (state() != GameState::GameOverLose) {
            runtime.reset();
            env.reset();
            continue;
        }
        ++falls;
        // The blocks of the tower (not the one sliding out, whose collider is gone).
        std::vector<engine::Transform*> blocks;
        for (const auto& object : engine::Scene::Active()->objects())
            if (object->GetComponent<game::Block>() && !object->IsDestroying() &&
                object->GetComponent<engine::BoxCollider>())
                blocks.push_back(object->transform());
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_NE(chest, nullptr);
        ASSERT_FALSE(chest->isTreasureClickable) << "a locked chest, with its counter";
        float worst = 0.0f;
        // Boxes whose centres stand further apart than a block's length cannot touch.
        const float reach = glm::length(blockSize);
        std::vector<glm::mat4> world(blocks.size()), local(blocks.size());
        for (int frame = 0; frame < 240; ++frame) {
            runtime->Step();
            for (size_t i = 0; i < blocks.size(); ++i) {
                world[i] = blocks[i]->localToWorldMatrix();
                local[i] = glm::inverse(world[i]);
            }
            const glm::mat4 chestWorld = chest->transform()->localToWorldMatrix();
            for (size_t i = 0; i < blocks.size(); ++i) {
                for (size_t j = 0; j < blocks.size(); ++j)
                    if (i != j &&
                        glm::distance(glm::vec3(world[i][3]), glm::vec3(world[j][3])) < reach)
                        worst =
                            std::max(worst, Penetration(local[i], blockSize, world[j], blockSize));
                worst =
                    std::max(worst, Penetration(local[i], blockSize, chestWorld, chestSize * 0.9f));
            }
        }
        // Bullet holds resting boxes up to about 0.013 units into each other, and a block that
        // lands reaches about 0.03 for a step; one falling through another goes far deeper.
        EXPECT_LT(worst, 0.04f) << "a block went into another";
        EXPECT_FALSE(chest->floorCounterGO->activeInHierarchy())
            << "the counter stays hanging in the air";
        runtime.reset();
        env.reset();
    }
    EXPECT_GT(falls, 0) << "no seed brought a tower down";
}

// Double coding: every pull that loses for want of a move was marked on the tower before it,
// and a marked pull does lose so; taking the blocks in the order a careless player does.
TEST_F(ReadableLossesTest, APullThatLeavesDiceNamingNoBlockIsMarkedFirst) {
    int lossesSeen = 0, markedPulls = 0;
    for (uint64_t seed = 1; seed <= 30 && (lossesSeen < 2 || markedPulls < 2); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start({Level(DiceGameplayType::DoubleCoding, 7)}, seed);
        // Every other game takes a marked block as soon as there is one.
        const bool takeMarked = seed % 2 == 0;
        for (int moves = 0; moves < 60 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(true);
            if (blocks.empty()) blocks = AllowedBlocks();
            if (blocks.empty()) break;
            const std::vector<game::Block*> marked = marks()->Marked();
            game::Block* pull = takeMarked && !marked.empty() ? marked.front() : blocks.front();
            const bool wasMarked = std::find(marked.begin(), marked.end(), pull) != marked.end();
            Press(ScreenPointOf(pull));
            Settle();
            const bool lostByNoMove = state() == GameState::GameOverLose &&
                                      manager().LastLoss == game::LevelLoss::NoMoveLeft;
            EXPECT_EQ(lostByNoMove, wasMarked) << "move " << moves;
            lossesSeen += lostByNoMove;
            markedPulls += wasMarked;
        }
        runtime.reset();
        env.reset();
    }
    EXPECT_GT(lossesSeen, 0);
    EXPECT_GT(markedPulls, 0);
}

}  // namespace
