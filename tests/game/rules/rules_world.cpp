/*
 * Turns the messages of a running game into an ordered text log, and drives a test tower through
 * the steps that cause them. While enabled, the recorder listens on the bus; its handlers append a
 * line each, and some also keep the payload for closer checks. The world's set-up creates the
 * recorder on top of the base tower world and feeds haptic plays into the same log, so their order
 * relative to messages can be tested. A test typically paints block faces, announces the level,
 * takes blocks and then reads the log.
 */
#include "game/rules/rules_world.h"

#include "engine/platform/system/random.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"

namespace test_support {

using game::Bus;
using game::Message;

// Enum values are printed counting from 1, and a missing colour or shape as two dashes: colour
// value 2 with shape value 0 reads "C3/S1", and without a shape "C3/--".
std::string Name(const game::BlockData& face) {
    std::string colour = face.BlockColor == game::BlockColor::NoColor
                             ? "--"
                             : "C" + std::to_string(static_cast<int>(face.BlockColor) + 1);
    std::string shape = face.BlockShape == game::BlockShape::NoShape
                            ? "--"
                            : "S" + std::to_string(static_cast<int>(face.BlockShape) + 1);
    return colour + "/" + shape;
}

// Keeps the order and any duplicates. Entries are dereferenced, so none may be null.
std::vector<std::string> Names(const game::BlockDataList& faces) {
    std::vector<std::string> names;
    for (const auto& f : faces) names.push_back(Name(*f));
    return names;
}

std::vector<std::string> RulesRecorder::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

void RulesRecorder::OnEnable() {
    Bus<Message::OnSetDices>::AddListener(game::MakeCallback(this, &RulesRecorder::OnSetDices));
    Bus<Message::OnHideDices>::AddListener(game::MakeCallback(this, &RulesRecorder::OnHideDices));
    Bus<Message::OnDiceUsed>::AddListener(game::MakeCallback(this, &RulesRecorder::OnDiceUsed));
    Bus<Message::OnRerollVisible>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnRerollVisible));
    Bus<Message::OnCombo>::AddListener(game::MakeCallback(this, &RulesRecorder::OnCombo));
    Bus<Message::OnClickableBlocksUpdated>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnClickable));
    Bus<Message::LockInput>::AddListener(game::MakeCallback(this, &RulesRecorder::OnLockInput));
    Bus<Message::OnBlockRemoved>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnBlockRemoved));
    Bus<Message::OnBlockRemovedDone>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnBlockRemovedDone));
    Bus<Message::PostGameStateChange>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnState));
    Bus<Message::OnGravitationAnimDone>::AddListener(
        game::MakeCallback(this, &RulesRecorder::OnGravitationAnimDone));
}

// Mirrors OnEnable pair by pair; a message added to one list has to be added to the other.
void RulesRecorder::OnDisable() {
    Bus<Message::OnSetDices>::RemoveListener(game::MakeCallback(this, &RulesRecorder::OnSetDices));
    Bus<Message::OnHideDices>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnHideDices));
    Bus<Message::OnDiceUsed>::RemoveListener(game::MakeCallback(this, &RulesRecorder::OnDiceUsed));
    Bus<Message::OnRerollVisible>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnRerollVisible));
    Bus<Message::OnCombo>::RemoveListener(game::MakeCallback(this, &RulesRecorder::OnCombo));
    Bus<Message::OnClickableBlocksUpdated>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnClickable));
    Bus<Message::LockInput>::RemoveListener(game::MakeCallback(this, &RulesRecorder::OnLockInput));
    Bus<Message::OnBlockRemoved>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnBlockRemoved));
    Bus<Message::OnBlockRemovedDone>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnBlockRemovedDone));
    Bus<Message::PostGameStateChange>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnState));
    Bus<Message::OnGravitationAnimDone>::RemoveListener(
        game::MakeCallback(this, &RulesRecorder::OnGravitationAnimDone));
}

void RulesRecorder::OnSetDices(int n, game::BlockDataList all, game::BlockDataList up) {
    log.push_back("OnSetDices(" + std::to_string(n) + ")");
    diceCount = n;
    // The lists arrive by value, so they can be moved into the fields, which hold the latest roll
    // only; setDices tells how many there have been.
    allDicesSides = std::move(all);
    upDicesSides = std::move(up);
    ++setDices;
}

void RulesRecorder::OnHideDices() {
    log.push_back("OnHideDices");
}

void RulesRecorder::OnDiceUsed(int k) {
    log.push_back("OnDiceUsed(" + std::to_string(k) + ")");
}

void RulesRecorder::OnRerollVisible(bool visible) {
    log.push_back(std::string("OnRerollVisible(") + (visible ? "true" : "false") + ")");
}

void RulesRecorder::OnCombo(int combo) {
    log.push_back("OnCombo(" + std::to_string(combo) + ")");
}

void RulesRecorder::OnClickable(std::shared_ptr<const game::BlockDataList> list) {
    // Shares the sender's list instead of copying it, and is overwritten by each update, including
    // with null.
    clickable = list;
    // Null and empty are kept apart in the log: null gives "(none)", an empty list gives "[]".
    if (!list) {
        log.push_back("OnClickableBlocksUpdated(none)");
        return;
    }
    std::string line = "OnClickableBlocksUpdated[";
    // The space goes before every entry but the first, as in "[C1/S1 C2/S2]".
    for (size_t i = 0; i < list->size(); ++i) line += (i ? " " : "") + Name(*(*list)[i]);
    log.push_back(line + "]");
}

void RulesRecorder::OnLockInput(bool locked) {
    log.push_back(std::string("LockInput(") + (locked ? "true" : "false") + ")");
}

void RulesRecorder::OnBlockRemoved(engine::Ref<game::Block> block, glm::vec3) {
    // The Ref may no longer lead to a block, so it is tested before the name is read. The name is
    // stored as text and outlives the block.
    log.push_back("OnBlockRemoved " + (block ? block->gameObject()->name() : "(gone)"));
}

void RulesRecorder::OnBlockRemovedDone(engine::Ref<game::Block> block) {
    log.push_back("OnBlockRemovedDone");
    // Stored as Refs, so a test can ask later whether the block still exists.
    removedDone.push_back(block);
}

void RulesRecorder::OnGravitationAnimDone() {
    log.push_back("OnGravitationAnimDone");
}

// Only the first of the two states is logged.
void RulesRecorder::OnState(game::GameState state, game::GameState) {
    log.push_back("state " + std::string(game::GameStateName(state)));
}

void RulesWorld::SetUp() {
    TowerWorld::SetUp();
    // Seeded after the base set-up, so random draws made there cannot shift the sequence, and each
    // test starts from the same point.
    engine::Random::InitState(20240611);
    recorder = engine::CreateGameObject("Recorder")->AddComponent<RulesRecorder>();
    // The callback reads the recorder member at each play, so it must be detached before that
    // pointer is cleared.
    haptics.counts->onPlay = [this](const std::string& what) { recorder->log.push_back(what); };
}

void RulesWorld::TearDown() {
    // Detached first: a haptic played during the rest of the tear-down would otherwise write
    // through a null recorder.
    haptics.counts->onPlay = nullptr;
    recorder = nullptr;
    rulesObject = nullptr;
    TowerWorld::TearDown();
}

void RulesWorld::PaintDistinct() {
    int k = 0;
    for (int f = 0; f < tower->floorCount(); ++f)
        for (game::Block* b : tower->floor(f)->Blocks()) {
            b->blockData->BlockColor = static_cast<game::BlockColor>(k % 6);
            // Adding k / 6 shifts the shapes by one after each run of six colours: k = 0 gives
            // colour 0 with shape 0, k = 6 gives colour 0 with shape 1. The first 36 blocks
            // therefore all differ; k = 36 is back at 0 and 0.
            b->blockData->BlockShape = static_cast<game::BlockShape>((k + k / 6) % 6);
            ++k;
        }
}

void RulesWorld::Paint(int f, int j, game::BlockColor color, game::BlockShape shape) {
    game::Block* b = BlockAt(f, j);
    // Changes the block's existing data in place, so the block must already have some.
    b->blockData->BlockColor = color;
    b->blockData->BlockShape = shape;
}

void RulesWorld::Announce(const game::LevelSO& level) {
    levelSO = std::make_shared<const game::LevelSO>(level);
    // The tower is announced before the level, the order LevelManagerTest expects from the real
    // game. The level is copied into a member first, so it stays alive after the caller's object
    // is gone.
    Bus<Message::OnTowerReady>::Broadcast(tower);
    Bus<Message::OnLevelReady>::Broadcast(levelSO);
}

void RulesWorld::Take(game::Block* block) {
    // Removed before the broadcast, so listeners already see the tower without it. The block's
    // object is not destroyed here.
    tower->RemoveBlock(block);
    Bus<Message::OnBlockRemoved>::Broadcast(block, glm::vec3(0.0f));
}

void RulesWorld::Take(int f, int j) {
    Take(BlockAt(f, j));
}

// Searches from floor 0 upwards and returns the first match, or null when no block has that face,
// so callers need to check the result.
game::Block* RulesWorld::BlockWith(const game::BlockData& face) {
    for (int f = 0; f < tower->floorCount(); ++f)
        for (game::Block* b : tower->floor(f)->Blocks())
            if (b->blockData->Matches(face)) return b;
    return nullptr;
}

}  // namespace test_support
