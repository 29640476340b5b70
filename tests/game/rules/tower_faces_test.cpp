// The tower's two face queries: which records may come up on the dice, in which order, how
// they repeat, and what comes back when the tower has nothing to offer.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/rules_world.h"

namespace {

using game::BlockArrangement;
using test_support::IdentityShuffle;
using test_support::Names;
using A = BlockArrangement;
using Strings = std::vector<std::string>;

class TowerFacesTest : public test_support::RulesWorld {};

struct FacesCase {
    const char* name;
    std::vector<BlockArrangement> layout;
    int diceCount;
    Strings safe;  // GetPossibleUpBlockData_Double, unshuffled
    Strings any;   // GetPossibleUpBlockData_Reroll, unshuffled
};

// Painted in build order: block k is C(k mod 6 + 1)/S(k + 1) for the first six.
const FacesCase kFacesCases[] = {
    {"full floors give their edge blocks, bottom floor first",
     {A::FullFloor, A::FullFloor, A::FullFloor},
     4,
     {"C1/S1", "C3/S3", "C4/S4", "C6/S6"},
     {"C1/S1", "C2/S2", "C3/S3", "C4/S4"}},
    {"fewer candidates than dice repeat in order",
     {A::OneCenter, A::TwoLeft, A::TwoEdges},
     4,
     {"C1/S1", "C2/S2", "C1/S1", "C2/S2"},  // floor 1 offers its edge block only
     {"C1/S1", "C2/S2", "C3/S3", "C4/S4"}},
    {"two edge blocks on every floor: nothing is safe",
     {A::TwoEdges, A::TwoEdges},
     3,
     {},
     {"C1/S1", "C2/S2", "C3/S3"}},
    {"one block, many dice",
     {A::OneCenter},
     3,
     {"C1/S1", "C1/S1", "C1/S1"},
     {"C1/S1", "C1/S1", "C1/S1"}},
};

TEST_F(TowerFacesTest, CandidatesOrderAndRepetition) {
    for (const FacesCase& c : kFacesCases) {
        SCOPED_TRACE(c.name);
        BuildTower(Level(static_cast<int>(c.layout.size()), c.layout));
        PaintDistinct();
        IdentityShuffle identity;
        EXPECT_EQ(Names(tower->GetPossibleUpBlockData_Double(c.diceCount)), c.safe);
        EXPECT_EQ(Names(tower->GetPossibleUpBlockData_Reroll(c.diceCount)), c.any);
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(TowerFacesTest, FacesAreTheBlocksOwnRecordsInShuffledOrder) {
    BuildTower(Level(3));
    PaintDistinct();
    std::vector<const game::BlockData*> safe;
    for (int f = 0; f < 3; ++f)
        for (int j : {0, 2}) safe.push_back(BlockAt(f, j)->blockData.get());

    game::BlockDataList faces = tower->GetPossibleUpBlockData_Double(6);
    std::vector<const game::BlockData*> got;
    for (const auto& face : faces) got.push_back(face.get());
    EXPECT_NE(got, safe) << "the seeded shuffle moves something";
    std::ranges::sort(got);
    std::ranges::sort(safe);
    EXPECT_EQ(got, safe) << "as many candidates as dice: every face from a different block";
}

TEST_F(TowerFacesTest, EmptyTowerOffersNoFaceAtAll) {
    BuildTower(Level(1, {A::OneCenter}));
    tower->RemoveBlock(BlockAt(0, 0));
    EXPECT_TRUE(tower->GetPossibleUpBlockData_Double(3).empty());
    EXPECT_TRUE(tower->GetPossibleUpBlockData_Reroll(3).empty());
}

}  // namespace
