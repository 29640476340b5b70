// Board: the tower of one match as plain values, no scene: floors of at most three slots, each
// listing its blocks in order of arrival, and every block's colour, shape, orientation and slot.
// Owned by a Match (or built from the scene's tower as a snapshot); copied freely, since a pull's
// outcome is judged on a copy. Block ids are the blocks' numbers in build order and never change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/block_data.h"

namespace game {

using BlockId = int;

// One block's record as the board sees it.
struct Piece {
    BlockColor color = BlockColor::NoColor;
    BlockShape shape = BlockShape::NoShape;
    BlockOrientation orientation = BlockOrientation::_X;
    BlockPosition position = BlockPosition::Center;
    bool operator==(const Piece&) const = default;
};

// One drop of one block by one floor: out of floor `fromFloor` into the floor below it.
struct Drop {
    int fromFloor = 0;
    BlockId block = -1;
    bool operator==(const Drop&) const = default;
};

// The whole result of pulling one block: every drop it causes, the fall check, the count.
struct PullOutcome {
    std::vector<Drop> drops;  // in the order gravity plays them
    bool falls = false;       // some floor is left with one block at an edge
    int fallFloor = -1;       // the lowest such floor
    int blocksLeft = 0;
    bool winsByCount = false;  // standing with exactly the winning count left
    int height = 0;            // floors below the first empty one: the chest's new floor
};

class Board {
  public:
    static constexpr int kMaxSlots = 3;

    Board() = default;
    Board(int floors, int slotsPerFloor);

    // Lists a block last in floor `floor` under `id` (ids need not be dense).
    void Add(int floor, BlockId id, const Piece& piece);
    // Knows a block that does not stand (taken already) by its record.
    void Keep(BlockId id, const Piece& piece);
    // Takes a standing block out; false when it does not stand.
    bool Remove(BlockId id);
    // Moves every loose block down floor by floor, in passes, until nothing drops; the drops in
    // the order made (each pass sees the board as it was when the pass began).
    std::vector<Drop> Settle();
    // The drop rule: may the block listed in floor `f` (f >= 1) drop into the floor below?
    bool CanFall(int f, BlockId id) const;

    // The lowest floor that has lost its support (one block, at an edge); -1 when all stand.
    int UnsupportedFloor() const;
    // Floors below the first empty one.
    int Height() const;
    int BlockCount() const { return count_; }
    // Every block ever added, standing or not.
    int Capacity() const { return static_cast<int>(pieces_.size()); }

    int floorCount() const { return static_cast<int>(floors_.size()); }
    int slotsPerFloor() const { return slots_; }
    // The blocks floor f lists, in order of arrival.
    std::vector<BlockId> FloorBlocks(int f) const;
    int FloorSize(int f) const { return floors_[f].count; }
    // The floor listing the block, or -1.
    int FloorOf(BlockId id) const;
    bool Standing(BlockId id) const { return FloorOf(id) >= 0; }
    const Piece& piece(BlockId id) const { return pieces_[id]; }
    // Every standing block, bottom floor first, each floor in list order.
    std::vector<BlockId> Blocks() const;

    // Pull `id` on a copy: the removal, every drop, the fall check and the count against
    // `winCount`. An id that does not stand changes nothing.
    PullOutcome Outcome(BlockId id, int winCount) const;
    // The blocks floor f offers to be pulled, judged on the floor alone: a single block; of
    // two, the edge block beside a centre block (none of two edge blocks); of three, the first
    // and the third listed.
    std::vector<BlockId> FloorOffers(int f) const;
    // Safe: the floor offers the block, and the whole outcome of its pull (every drop it causes
    // and the fall check) leaves the tower standing.
    bool IsSafe(BlockId id) const;
    // The safe blocks, bottom floor first, each floor in the order it offers them.
    std::vector<BlockId> SafeBlocks() const;

    bool operator==(const Board&) const = default;

  private:
    struct Floor {
        std::array<BlockId, kMaxSlots> ids{-1, -1, -1};
        int count = 0;
        bool operator==(const Floor&) const = default;
    };
    static bool Stands(const Floor& floor, const std::vector<Piece>& pieces);
    void Unlist(Floor& floor, BlockId id);

    std::vector<Floor> floors_;
    std::vector<Piece> pieces_;
    std::vector<int16_t> floorOf_;  // per id: the listing floor, or -1
    int slots_ = kMaxSlots;
    int count_ = 0;
};

}  // namespace game
