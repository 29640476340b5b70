/*
 * Turns the traffic between the game rules and the rest of the game into text that tests can
 * compare. The recorder subscribes to the messages while it is enabled and adds one line to its
 * log for each, keeping some payloads in fields as well. The fixture hooks haptics into the same
 * log, so their order relative to messages can be checked. Its helpers repaint block records in
 * place, announce a tower and level, and take blocks out the way a move does. The base fixture has
 * to be set up first and torn down last.
 */
#include "game/rules/rules_world.h"

#include "engine/platform/system/random.h"
#include "game/core/messenger.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"

namespace test_support {

using game::Message;
using game::Messenger;

// The enum values count from 0 and the text from 1, so a colour with value 1 and a shape with
// value 2 read "C2/S3". The "no" values are handled first because they stand for no number.
std::string Name(const game::BlockData& face) {
    std::string colour = face.BlockColor == game::BlockColor::NoColor
                             ? "--"
                             : "C" + std::to_string(static_cast<int>(face.BlockColor) + 1);
    std::string shape = face.BlockShape == game::BlockShape::NoShape
                            ? "--"
                            : "S" + std::to_string(static_cast<int>(face.BlockShape) + 1);
    return colour + "/" + shape;
}

// Keeps order and repeats, so a face offered twice is listed twice. Entries must not be null.
std::vector<std::string> Names(const game::BlockDataList& faces) {
    std::vector<std::string> names;
    for (const auto& f : faces) names.push_back(Name(*f));
    return names;
}

// Searching backwards from position 0 can match only at the start of a line. Mind prefixes that
// begin another message: "OnBlockRemoved" also finds the "OnBlockRemovedDone" lines, while
// "OnBlockRemoved " with a space does not.
std::vector<std::string> RulesRecorder::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

void RulesRecorder::OnEnable() {
    Messenger<int, game::BlockDataList, game::BlockDataList>::AddListener(
        Message::OnSetDices, game::MakeCallback(this, &RulesRecorder::OnSetDices));
    Messenger<>::AddListener(Message::OnHideDices,
                             game::MakeCallback(this, &RulesRecorder::OnHideDices));
    Messenger<int>::AddListener(Message::OnDiceUsed,
                                game::MakeCallback(this, &RulesRecorder::OnDiceUsed));
    Messenger<bool>::AddListener(Message::OnRerollVisible,
                                 game::MakeCallback(this, &RulesRecorder::OnRerollVisible));
    Messenger<int>::AddListener(Message::OnCombo,
                                game::MakeCallback(this, &RulesRecorder::OnCombo));
    Messenger<std::shared_ptr<const game::BlockDataList>>::AddListener(
        Message::OnClickableBlocksUpdated, game::MakeCallback(this, &RulesRecorder::OnClickable));
    Messenger<bool>::AddListener(Message::LockInput,
                                 game::MakeCallback(this, &RulesRecorder::OnLockInput));
    Messenger<engine::Ref<game::Block>, glm::vec3>::AddListener(
        Message::OnBlockRemoved, game::MakeCallback(this, &RulesRecorder::OnBlockRemoved));
    Messenger<engine::Ref<game::Block>>::AddListener(
        Message::OnBlockRemovedDone, game::MakeCallback(this, &RulesRecorder::OnBlockRemovedDone));
    Messenger<game::GameState, game::GameState>::AddListener(
        Message::PostGameStateChange, game::MakeCallback(this, &RulesRecorder::OnState));
    Messenger<>::AddListener(Message::OnGravitationAnimDone,
                             game::MakeCallback(this, &RulesRecorder::OnGravitationAnimDone));
}

// Mirrors OnEnable entry by entry; payload types and method must agree for a registration to be
// found again.
void RulesRecorder::OnDisable() {
    Messenger<int, game::BlockDataList, game::BlockDataList>::RemoveListener(
        Message::OnSetDices, game::MakeCallback(this, &RulesRecorder::OnSetDices));
    Messenger<>::RemoveListener(Message::OnHideDices,
                                game::MakeCallback(this, &RulesRecorder::OnHideDices));
    Messenger<int>::RemoveListener(Message::OnDiceUsed,
                                   game::MakeCallback(this, &RulesRecorder::OnDiceUsed));
    Messenger<bool>::RemoveListener(Message::OnRerollVisible,
                                    game::MakeCallback(this, &RulesRecorder::OnRerollVisible));
    Messenger<int>::RemoveListener(Message::OnCombo,
                                   game::MakeCallback(this, &RulesRecorder::OnCombo));
    Messenger<std::shared_ptr<const game::BlockDataList>>::RemoveListener(
        Message::OnClickableBlocksUpdated, game::MakeCallback(this, &RulesRecorder::OnClickable));
    Messenger<bool>::RemoveListener(Message::LockInput,
                                    game::MakeCallback(this, &RulesRecorder::OnLockInput));
    Messenger<engine::Ref<game::Block>, glm::vec3>::RemoveListener(
        Message::OnBlockRemoved, game::MakeCallback(this, &RulesRecorder::OnBlockRemoved));
    Messenger<engine::Ref<game::Block>>::RemoveListener(
        Message::OnBlockRemovedDone, game::MakeCallback(this, &RulesRecorder::OnBlockRemovedDone));
    Messenger<game::GameState, game::GameState>::RemoveListener(
        Message::PostGameStateChange, game::MakeCallback(this, &RulesRecorder::OnState));
    Messenger<>::RemoveListener(Message::OnGravitationAnimDone,
                                game::MakeCallback(this, &RulesRecorder::OnGravitationAnimDone));
}

// The line holds only the count. The faces go into the fields, where each new roll replaces the
// last, while setDices keeps counting.
void RulesRecorder::OnSetDices(int n, game::BlockDataList all, game::BlockDataList up) {
    log.push_back("OnSetDices(" + std::to_string(n) + ")");
    diceCount = n;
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

// A null list and an empty one are logged differently: null gives "(none)", an empty list gives
// "[]". Two faces read "[C1/S1 C2/S2]". The list is shared and not copied, but the logged text is
// fixed at the time of the message.
void RulesRecorder::OnClickable(std::shared_ptr<const game::BlockDataList> list) {
    clickable = list;
    if (!list) {
        log.push_back("OnClickableBlocksUpdated(none)");
        return;
    }
    std::string line = "OnClickableBlocksUpdated[";
    for (size_t i = 0; i < list->size(); ++i) line += (i ? " " : "") + Name(*(*list)[i]);
    log.push_back(line + "]");
}

void RulesRecorder::OnLockInput(bool locked) {
    log.push_back(std::string("LockInput(") + (locked ? "true" : "false") + ")");
}

// The block comes as a Ref and may no longer exist, so it is tested before its name is read. The
// hit point is not logged.
void RulesRecorder::OnBlockRemoved(engine::Ref<game::Block> block, glm::vec3) {
    log.push_back("OnBlockRemoved " + (block ? block->gameObject()->name() : "(gone)"));
}

// The line has no name in it; removedDone gets one entry per line, in the same order, for tests
// that need to know which block it was.
void RulesRecorder::OnBlockRemovedDone(engine::Ref<game::Block> block) {
    log.push_back("OnBlockRemovedDone");
    removedDone.push_back(block);
}

void RulesRecorder::OnGravitationAnimDone() {
    log.push_back("OnGravitationAnimDone");
}

// Logs the new state only; the previous one is dropped.
void RulesRecorder::OnState(game::GameState state, game::GameState) {
    log.push_back("state " + std::string(game::GameStateName(state)));
}

void RulesWorld::SetUp() {
    TowerWorld::SetUp();
    // Seeded after the base set-up, so that random draws made there cannot shift the sequence a
    // test sees.
    engine::Random::InitState(20240611);
    recorder = engine::CreateGameObject("Recorder")->AddComponent<RulesRecorder>();
    // The hook looks up `recorder` at the moment a haptic plays, so the pointer has to be valid
    // for as long as the hook is set.
    haptics.counts->onPlay = [this](const std::string& what) { recorder->log.push_back(what); };
}

void RulesWorld::TearDown() {
    // The hook goes first: a haptic played during the rest of the teardown would otherwise reach a
    // null recorder.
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
            // Adding k / 6 moves the shapes on by one after every six blocks. Block 1 is C2/S2,
            // block 7 has the same colour but shape (7 + 1) mod 6 = 2, so C2/S3. Block 36 is C1/S1
            // again, like block 0.
            b->blockData->BlockShape = static_cast<game::BlockShape>((k + k / 6) % 6);
            ++k;
        }
}

// Writes into the block's existing record, so whoever shares that record sees the new face too.
// The block must already have one.
void RulesWorld::Paint(int f, int j, game::BlockColor color, game::BlockShape shape) {
    game::Block* b = BlockAt(f, j);
    b->blockData->BlockColor = color;
    b->blockData->BlockShape = shape;
}

// The level is copied into the fixture, so the caller may pass a temporary. The tower is announced
// before the level, as in a real level start.
void RulesWorld::Announce(const game::LevelSO& level) {
    levelSO = std::make_shared<const game::LevelSO>(level);
    Messenger<engine::Ref<game::Tower>>::Broadcast(Message::OnTowerReady, tower);
    Messenger<game::LevelSOPtr>::Broadcast(Message::OnLevelReady, levelSO);
}

// The block leaves the tower before the message goes out, so listeners already see the tower
// without it. Its game object is not destroyed here.
void RulesWorld::Take(game::Block* block) {
    tower->RemoveBlock(block);
    Messenger<engine::Ref<game::Block>, glm::vec3>::Broadcast(Message::OnBlockRemoved, block,
                                                              glm::vec3(0.0f));
}

void RulesWorld::Take(int f, int j) {
    Take(BlockAt(f, j));
}

// Searches from the bottom floor up and returns the first match, so with duplicate faces the
// lowest block wins. Callers have to expect null.
game::Block* RulesWorld::BlockWith(const game::BlockData& face) {
    for (int f = 0; f < tower->floorCount(); ++f)
        for (game::Block* b : tower->floor(f)->Blocks())
            if (b->blockData->Matches(face)) return b;
    return nullptr;
}

}  // namespace test_support
