#include "game/level/floor.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/block.h"
#include "game/level/tower.h"

namespace game {

void Floor::Setup(int f, int _maxBlockCount) {
    floorIndex = f;
    BlockOrientation = (f & 1) ? BlockOrientation::_Z : BlockOrientation::_X;
    maxBlockCount = _maxBlockCount;
    transform()->SetPosition({0.0f, f * GameplayConfiguration::instance().FloorHeight, 0.0f});
    AllBlocks = {};
}

void Floor::AddBlock(Block* block) {
    block->currentFloor = this;
    AllBlocks.emplace_back(block);
    block->transform()->SetParent(transform(), true);
}

void Floor::RemoveBlock(Block* _block) {
    auto it = std::find(AllBlocks.begin(), AllBlocks.end(), _block);
    if (it != AllBlocks.end()) AllBlocks.erase(it);
    _block->transform()->SetParent(nullptr, true);
}

std::vector<Block*> Floor::Blocks() const {
    std::vector<Block*> blocks;
    for (const auto& b : AllBlocks)
        if (b) blocks.push_back(b.get());
    return blocks;
}

int Floor::BlockCount() const {
    return static_cast<int>(std::count_if(AllBlocks.begin(), AllBlocks.end(),
                                          [](const engine::Ref<Block>& b) { return bool(b); }));
}

// The support rule: empty, two or more blocks, or a single block in the centre slot.
bool Floor::IsSupported() const {
    std::vector<Block*> blocks = Blocks();
    if (blocks.size() != 1) return true;
    return blocks[0]->blockData->BlockPosition == BlockPosition::Center;
}

std::optional<std::vector<Block*>> Floor::GetBlockPossibleToSafelyRemove() const {
    std::vector<Block*> blocks = Blocks();
    std::vector<Block*> offered;
    switch (blocks.size()) {
        case 0:
            break;
        case 1:
            // Taking the last block empties the floor, and an empty floor stands.
            offered = blocks;
            break;
        case 2: {
            BlockPosition p0 = blocks[0]->blockData->BlockPosition;
            BlockPosition p1 = blocks[1]->blockData->BlockPosition;
            if (p0 == BlockPosition::Center) offered = {blocks[1]};
            else if (p1 == BlockPosition::Center) offered = {blocks[0]};
            break;  // two edge blocks: either one would be left alone
        }
        default:
            offered = {blocks[0], blocks[2]};
    }
    // The floors above may drop on into the gap and leave another floor without support.
    if (const Tower* t = tower.get()) {
        const Board board = t->Snapshot();
        std::erase_if(offered, [&](Block* b) { return b->id < 0 || !board.IsSafe(b->id); });
    }
    if (offered.empty()) return std::nullopt;
    return offered;
}

bool Floor::CanSafelyRemove(const Block* block) const {
    auto safe = GetBlockPossibleToSafelyRemove();
    return safe && std::find(safe->begin(), safe->end(), block) != safe->end();
}

void Floor::StopShaking() {
    _shakeSequence.Kill();
    _shakeSequence = {};
}

namespace {

// The idle sway: after the floor's delay, seven swings about world z dying out over 12 s.
void AppendIdleSway(engine::Sequence& sequence, engine::Transform* t, float delay) {
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    const float a = config.shakeIdleAngle;
    struct Swing {
        float angle, seconds;
    };
    const Swing swings[] = {{a, 1.0f},         {-a, 2.0f},       {0.8f * a, 2.0f},
                            {-0.8f * a, 2.0f}, {0.6f * a, 2.0f}, {-0.6f * a, 2.0f},
                            {0.0f, 1.0f}};
    sequence.AppendInterval(delay);
    for (const Swing& s : swings)
        sequence.Append(engine::Tweens::Rotate(t, glm::vec3(0, 0, s.angle), s.seconds)
                            .SetEase(config.shakeIdleEase));
}

}  // namespace

// Under reduced motion the floor stands still in its built pose instead.
bool Floor::StandStill() {
    if (!engine::ReducedMotion::On()) return false;
    StopShaking();
    transform()->SetRotation(glm::quat(1, 0, 0, 0));
    return true;
}

void Floor::AnimateShaking(game::BlockOrientation _blockOrientation, float angle) {
    if (StandStill()) return;
    StopShaking();
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    const float delay = config.shakeDelay * static_cast<float>(floorIndex);
    const glm::vec3 swing =
        _blockOrientation == BlockOrientation::_X ? glm::vec3(0, 0, angle) : glm::vec3(angle, 0, 0);
    engine::Transform* t = transform();
    _shakeSequence = engine::Tweens::Sequence(engine::Ref<Floor>(this));
    _shakeSequence.AppendInterval(delay)
        .Append(engine::Tweens::Rotate(t, swing, config.shakeTime1).SetEase(config.shakeEase))
        .Append(engine::Tweens::Rotate(t, swing * config.shakeAngleMult, config.shakeTime2)
                    .SetEase(config.shakeEase))
        .Append(engine::Tweens::Rotate(t, glm::vec3(0.0f), config.shakeTime3)
                    .SetEase(config.shakeEase));
    // The sway that a finished shake starts (EndShaking) runs on in the same sequence: the
    // floors, started bottom first, then keep turning bottom first in every frame. A sway
    // started afresh from the shake's end would turn before the floors below it and lag them
    // by a frame.
    AppendIdleSway(_shakeSequence, t, delay);
    engine::ReducedMotion::Mark(_shakeSequence);
}

void Floor::EndShaking() {
    AnimateShakingIdle();
}

void Floor::AnimateShakingIdle() {
    if (StandStill()) return;
    StopShaking();
    _shakeSequence = engine::Tweens::Sequence(engine::Ref<Floor>(this));
    AppendIdleSway(_shakeSequence, transform(),
                   GameplayConfiguration::instance().shakeDelay * static_cast<float>(floorIndex));
    engine::ReducedMotion::Mark(_shakeSequence);
}

}  // namespace game
