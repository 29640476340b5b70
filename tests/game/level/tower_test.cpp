// The tower model: construction, floors, dealing, queries and the support rule.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/game_object.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

using game::BlockArrangement;
using game::BlockOrientation;
using game::BlockPosition;
using P = game::BlockPosition;

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TowerTest : public test_support::TowerWorld {};

// Block names count through the whole tower, three to a full floor: slot 2 of floor 6 is 6*3 + 2 =
// 20. A floor stands at a height equal to its index, which puts the chest at 7 on top of seven
// floors.
TEST_F(TowerTest, SevenFullFloorsAreBuiltCrosswiseWithTheChestOnTop) {
    BuildTower(Level(7));
    ASSERT_EQ(tower->floorCount(), 7);
    EXPECT_EQ(tower->GetStartNumberOfBlocks(), 21);
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 21);

    EXPECT_EQ(tower->floor(0)->gameObject()->name(), "Floor_0");
    EXPECT_EQ(BlockAt(0, 0)->gameObject()->name(), "Block_0");
    EXPECT_EQ(BlockAt(0, 2)->gameObject()->name(), "Block_2");
    EXPECT_EQ(BlockAt(6, 2)->gameObject()->name(), "Block_20");

    game::Floor* third = tower->floor(3);
    EXPECT_EQ(third->floorIndex, 3);
    EXPECT_EQ(third->BlockOrientation, BlockOrientation::_Z);
    ExpectNear(third->transform()->position(), {0, 3, 0});
    // On odd floors the slots spread along x and the blocks' right axis lies along z; on even
    // floors, such as floor 2 below, it is the other way round. That is what makes neighbouring
    // floors cross.
    ExpectNear(BlockAt(3, 0)->transform()->localPosition(), {-1, 0, 0});
    ExpectNear(BlockAt(3, 1)->transform()->localPosition(), {0, 0, 0});
    ExpectNear(BlockAt(3, 2)->transform()->localPosition(), {1, 0, 0});
    ExpectNear(BlockAt(3, 0)->transform()->right(), {0, 0, -1});  // a quarter turn about y
    ExpectNear(BlockAt(2, 0)->transform()->localPosition(), {0, 0, -1});
    ExpectNear(BlockAt(2, 0)->transform()->right(), {1, 0, 0});

    ASSERT_TRUE(tower->treasure);
    ExpectNear(tower->treasure->transform()->position(), {0, 7, 0});
    EXPECT_EQ(tower->treasure->transform()->parent(), tower->transform());
    EXPECT_EQ(Slots(0), (std::vector<P>{P::Negative, P::Center, P::Positive}));
    EXPECT_EQ(BlockAt(3, 0)->blockData->BlockOrientation, BlockOrientation::_Z);
}

TEST_F(TowerTest, LayoutsSpawnOnlyTheirSlots) {
    struct Case {
        BlockArrangement layout;
        std::vector<P> slots;
    };
    const Case cases[] = {
        {BlockArrangement::FullFloor, {P::Negative, P::Center, P::Positive}},
        {BlockArrangement::TwoLeft, {P::Negative, P::Center}},
        {BlockArrangement::TwoRight, {P::Center, P::Positive}},
        {BlockArrangement::TwoEdges, {P::Negative, P::Positive}},
        {BlockArrangement::OneCenter, {P::Center}},
    };
    std::vector<BlockArrangement> layout;
    // The floor index doubles as the case index: floor f gets the layout of cases[f], so the order
    // of the table is the order of the floors.
    for (const Case& c : cases) layout.push_back(c.layout);
    BuildTower(Level(5, layout));
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Slots(f), cases[f].slots);
        for (game::Block* b : tower->floor(f)->Blocks()) {
            // The slot the record names is the slot the block stands in.
            float offset = game::SlotOffset(b->blockData->BlockPosition);
            glm::vec3 p = b->transform()->localPosition();
            // The slot offset runs along x on odd floors and along z on even ones. Floor 3 has the
            // two edges, so its blocks stand at x = -1 and x = 1.
            EXPECT_NEAR(f % 2 ? p.x : p.z, offset, 1e-5f);
        }
    }
    EXPECT_EQ(tower->GetStartNumberOfBlocks(), 3 + 2 + 2 + 2 + 1);
}

TEST_F(TowerTest, FloorSetupCapacityAndEmptiness) {
    BuildTower(Level(7, {}));
    game::Floor* fresh = engine::CreateGameObject("F")->AddComponent<game::Floor>();
    // -1 marks a floor that has not been set up yet.
    EXPECT_EQ(fresh->floorIndex, -1);
    // The first argument is the index, the second the capacity. The index sets both the height and
    // the orientation: even gives _X, odd gives _Z.
    fresh->Setup(4, 3);
    EXPECT_EQ(fresh->BlockOrientation, BlockOrientation::_X);
    ExpectNear(fresh->transform()->position(), {0, 4, 0});
    // Setup can be called again and replaces the earlier values; the capacity of 2 given here is
    // the one the fullness checks below use.
    fresh->Setup(5, 2);
    EXPECT_EQ(fresh->BlockOrientation, BlockOrientation::_Z);

    fresh->AddBlock(BlockAt(0, 0));
    EXPECT_FALSE(fresh->IsFullFloor());
    fresh->AddBlock(BlockAt(0, 1));
    EXPECT_TRUE(fresh->IsFullFloor()) << "two blocks fill a floor of capacity 2";
    EXPECT_FALSE(fresh->IsEmptyFloor());

    // Removing a block the floor does not list still detaches it.
    game::Block* stranger = BlockAt(1, 0);
    // The list stays at two entries, since the block was never in it, yet its parent is cleared.
    fresh->RemoveBlock(stranger);
    EXPECT_EQ(fresh->AllBlocks.size(), 2u);
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
}

TEST_F(TowerTest, QueriesFollowTheLowestEmptyFloor) {
    BuildTower(Level(7));
    EXPECT_EQ(tower->FindTowerHeight(), 7);
    ExpectNear(tower->FindTowerTopPosition(), {0, 7, 0});
    EXPECT_EQ(tower->FindTowerTopFloor(), tower->floor(6));

    // Emptying floor 4 brings the height down to 4 although floors 5 and 6 still hold their
    // blocks; the count of 21 - 3 = 18 shows that they are there. The top floor is then the empty
    // floor itself, while in a full tower it is the last one, index 6.
    for (game::Block* b : tower->floor(4)->Blocks()) tower->RemoveBlock(b);
    EXPECT_EQ(tower->FindTowerHeight(), 4);
    ExpectNear(tower->FindTowerTopPosition(), {0, 4, 0});
    EXPECT_EQ(tower->FindTowerTopFloor(), tower->floor(4));
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 18);
}

TEST_F(TowerTest, FindBlockByBlockDataMatchesColourAndShapeOfListedBlocksOnly) {
    // Two full floors make six blocks, so each colour and shape pair is dealt twice. Block 3 is
    // slot 0 of floor 1, which is why the pair is still found after the first removal and lost
    // after the second.
    BuildTower(Level(2));
    game::Block* only = BlockAt(0, 0);
    game::BlockData pair(only->blockData->BlockColor, only->blockData->BlockShape);
    EXPECT_TRUE(tower->FindBlockByBlockData(pair));
    // Record k has colour and shape k mod 3: (0,0) is dealt to blocks 0 and 3.
    tower->RemoveBlock(BlockAt(0, 0));
    EXPECT_TRUE(tower->FindBlockByBlockData(pair));
    tower->RemoveBlock(BlockAt(1, 0));
    EXPECT_FALSE(tower->FindBlockByBlockData(pair)) << "only removed blocks carried it";
    EXPECT_FALSE(tower->FindBlockByBlockData(
        game::BlockData(game::BlockColor::NoColor, game::BlockShape::Shape_2)));
    game::BlockData colourOnly(only->blockData->BlockColor, game::BlockShape::Shape_6);
    EXPECT_FALSE(tower->FindBlockByBlockData(colourOnly));
}

TEST_F(TowerTest, SafelyRemovableBlocksAndSupportFollowTheFloorsList) {
    struct Case {
        BlockArrangement layout;
        std::vector<int> take;  // list indexes removed first
        std::optional<std::vector<P>> offered;
        bool stands;
    };
    // An edge block is offered as long as the centre would still hold the floor, so two edges
    // without a centre offer nothing. Taking index 0 from TwoRight removes the centre and leaves
    // one edge block: the floor no longer stands, though that block is still offered. A lone
    // centre stands. An empty floor offers nothing and counts as supported.
    const Case cases[] = {
        {BlockArrangement::TwoLeft, {}, std::vector<P>{P::Negative}, true},
        {BlockArrangement::TwoRight, {}, std::vector<P>{P::Positive}, true},
        {BlockArrangement::TwoEdges, {}, std::nullopt, true},
        {BlockArrangement::FullFloor, {}, std::vector<P>{P::Negative, P::Positive}, true},
        {BlockArrangement::TwoRight, {0}, std::vector<P>{P::Positive}, false},
        {BlockArrangement::FullFloor, {0, 2}, std::vector<P>{P::Center}, true},
        {BlockArrangement::OneCenter, {0}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        BuildTower(Level(1, {c.layout}));
        // Fetched once before any removal, so the indexes in `take` refer to the original list:
        // {0, 2} takes both edges. Read again after the first removal, the list would have only
        // two entries and index 2 would be past its end.
        std::vector<game::Block*> blocks = tower->floor(0)->Blocks();
        for (int i : c.take) tower->RemoveBlock(blocks[i]);
        game::Floor* floor = tower->floor(0);
        auto offered = floor->GetBlockPossibleToSafelyRemove();
        // Must be an ASSERT: the comparison below dereferences c.offered whenever the floor offers
        // something. No value and an empty list are different results here.
        ASSERT_EQ(offered.has_value(), c.offered.has_value());
        if (offered) {
            std::vector<P> slots;
            for (game::Block* b : *offered) slots.push_back(b->blockData->BlockPosition);
            // The order counts too: the offered blocks have to come in the order of the slots,
            // negative first.
            EXPECT_EQ(slots, *c.offered);
        }
        EXPECT_EQ(floor->IsSupported(), c.stands);
        // The tower is destroyed and a frame stepped so that its objects are gone before the next
        // case builds its own. `blocks` and `floor` must not be used after this.
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

}  // namespace
