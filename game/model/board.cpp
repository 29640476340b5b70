/*
 * Models the tower as floors that list block ids, and judges what a pull does to it. The floor
 * lists, floorOf_ and count_ describe the same blocks, so each change to what stands must update
 * them together; pieces_ and floorOf_ are indexed by id and grow in step. A pull is Remove, then
 * Settle, then UnsupportedFloor, and the const queries run that sequence on a copy so the real
 * board stays as it was.
 */
#include "game/model/board.h"

#include <algorithm>

namespace game {

Board::Board(int floors, int slotsPerFloor)
    : floors_(static_cast<size_t>(std::max(0, floors))),
      slots_(std::clamp(slotsPerFloor, 0, kMaxSlots)) {}

void Board::Add(int floor, BlockId id, const Piece& piece) {
    if (floor < 0 || floor >= floorCount() || id < 0) return;
    if (id >= Capacity()) {
        pieces_.resize(static_cast<size_t>(id) + 1);
        floorOf_.resize(static_cast<size_t>(id) + 1, -1);
    }
    Floor& to = floors_[floor];
    // An id already standing or a full floor is ignored, so no block is listed twice and the write
    // stays inside ids.
    if (floorOf_[id] >= 0 || to.count >= kMaxSlots) return;
    pieces_[id] = piece;
    to.ids[to.count++] = id;
    floorOf_[id] = static_cast<int16_t>(floor);
    ++count_;
}

// Stores only the record: the block joins no floor and no count. A standing block keeps the record
// it has.
void Board::Keep(BlockId id, const Piece& piece) {
    if (id < 0) return;
    if (id >= Capacity()) {
        pieces_.resize(static_cast<size_t>(id) + 1);
        floorOf_.resize(static_cast<size_t>(id) + 1, -1);
    }
    if (floorOf_[id] < 0) pieces_[id] = piece;
}

void Board::Unlist(Floor& floor, BlockId id) {
    auto* end = floor.ids.begin() + floor.count;
    auto* at = std::find(floor.ids.begin(), end, id);
    if (at == end) return;
    // Closing the gap keeps arrival order, which FloorOffers depends on: {4, 7, 9} without 4
    // becomes {7, 9, -1}.
    std::copy(at + 1, end, at);
    floor.ids[--floor.count] = -1;
}

// The record stays in pieces_, so piece(id) still answers afterwards. Nothing drops until Settle
// is called.
bool Board::Remove(BlockId id) {
    const int f = FloorOf(id);
    if (f < 0) return false;
    Unlist(floors_[f], id);
    floorOf_[id] = -1;
    --count_;
    return true;
}

// A full floor below blocks the drop and an empty one accepts it. A partly filled one accepts it
// only if its blocks all share this block's orientation and none has its position.
bool Board::CanFall(int f, BlockId id) const {
    if (f < 1 || f >= floorCount()) return false;
    const Floor& below = floors_[f - 1];
    if (below.count == slots_) return false;
    if (below.count == 0) return true;
    const Piece& p = pieces_[id];
    for (int i = 0; i < below.count; ++i) {
        const Piece& other = pieces_[below.ids[i]];
        if (other.orientation != p.orientation || other.position == p.position) return false;
    }
    return true;
}

std::vector<Drop> Board::Settle() {
    std::vector<Drop> drops;
    std::vector<Drop> noted;
    // A drop is one floor per pass. With floor 1 empty under full floors 2 and 3, the first pass
    // lowers floor 2 and the second lowers floor 3 into the space it left.
    for (int pass = 0; pass < Capacity(); ++pass) {
        noted.clear();
        for (int f = 1; f < floorCount(); ++f)
            for (int i = 0; i < floors_[f].count; ++i)
                if (CanFall(f, floors_[f].ids[i])) noted.push_back({f, floors_[f].ids[i]});
        if (noted.empty()) break;
        for (const Drop& d : noted) {
            Floor& to = floors_[d.fromFloor - 1];
            if (to.count >= kMaxSlots) continue;  // distinct slots make this unreachable
            Unlist(floors_[d.fromFloor], d.block);
            to.ids[to.count++] = d.block;
            floorOf_[d.block] = static_cast<int16_t>(d.fromFloor - 1);
        }
        drops.insert(drops.end(), noted.begin(), noted.end());
    }
    return drops;
}

// An empty floor passes, as do two edge blocks; only a lone block off the centre fails.
bool Board::Stands(const Floor& floor, const std::vector<Piece>& pieces) {
    return floor.count != 1 || pieces[floor.ids[0]].position == BlockPosition::Center;
}

int Board::UnsupportedFloor() const {
    for (int f = 0; f < floorCount(); ++f)
        if (!Stands(floors_[f], pieces_)) return f;
    return -1;
}

int Board::Height() const {
    for (int f = 0; f < floorCount(); ++f)
        if (floors_[f].count == 0) return f;
    return floorCount();
}

std::vector<BlockId> Board::FloorBlocks(int f) const {
    const Floor& floor = floors_[f];
    return {floor.ids.begin(), floor.ids.begin() + floor.count};
}

int Board::FloorOf(BlockId id) const {
    return id >= 0 && id < Capacity() ? floorOf_[id] : -1;
}

std::vector<BlockId> Board::Blocks() const {
    std::vector<BlockId> all;
    all.reserve(static_cast<size_t>(count_));
    for (const Floor& floor : floors_) all.insert(all.end(), floor.ids.begin(), floor.ids.begin() + floor.count);
    return all;
}

PullOutcome Board::Outcome(BlockId id, int winCount) const {
    Board after = *this;
    PullOutcome outcome;
    if (after.Remove(id)) outcome.drops = after.Settle();
    outcome.fallFloor = after.UnsupportedFloor();
    outcome.falls = outcome.fallFloor >= 0;
    outcome.blocksLeft = after.BlockCount();
    // A fall overrides the count, and the count must match exactly.
    outcome.winsByCount = !outcome.falls && outcome.blocksLeft == winCount;
    outcome.height = after.Height();
    return outcome;
}

std::vector<BlockId> Board::FloorOffers(int f) const {
    const Floor& floor = floors_[f];
    const auto& ids = floor.ids;
    switch (floor.count) {
        case 0:
            return {};
        case 1:
            return {ids[0]};
        case 2:
            if (pieces_[ids[0]].position == BlockPosition::Center) return {ids[1]};
            if (pieces_[ids[1]].position == BlockPosition::Center) return {ids[0]};
            return {};  // two edge blocks: either one would be left alone
        default:
            // Goes by list order, not position: the second block to arrive is the one held back.
            return {ids[0], ids[2]};
    }
}

bool Board::IsSafe(BlockId id) const {
    const int f = FloorOf(id);
    if (f < 0) return false;
    // The floor's own offer is checked first, so a block it does not offer is unsafe even if its
    // pull would leave everything standing.
    const std::vector<BlockId> offers = FloorOffers(f);
    if (std::find(offers.begin(), offers.end(), id) == offers.end()) return false;
    Board after = *this;
    after.Remove(id);
    after.Settle();
    return after.UnsupportedFloor() < 0;
}

std::vector<BlockId> Board::SafeBlocks() const {
    std::vector<BlockId> safe;
    for (int f = 0; f < floorCount(); ++f)
        for (BlockId id : FloorOffers(f))
            if (IsSafe(id)) safe.push_back(id);
    return safe;
}

}  // namespace game
