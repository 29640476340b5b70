// The recorded throws asset (Resources/Animations/DiceThrows.json), written by
// `dicetower-tools record-throws` and played by the dice box's animator: one animator state per
// recording, whose clip moves the dice "Dice_0", "Dice_1", ... below the animator, and the
// side each die ends with on top.
//   {"dice": 6, "recordings": [{"AnimationStateName": "Throw_0", "topSides": [3, 1, ...],
//                               "clip": {...engine/anim/animation_clip_file.h...}}, ...]}
// A track may give its keys as "packed" whole numbers (packed_keys.h) instead of "keys"; the
// recorder writes them so.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/platform/records/json_asset.h"
#include "game/dice/dice_anim_data.h"

namespace game {

// The name of die i's object below the animator, as the recordings' tracks address it.
std::string DieObjectName(int i);

struct DiceThrow {
    DiceAnimData data;
    engine::AnimationClip clip;
};

struct DiceThrowsFile {
    int dice = 0;  // dice in every recording
    std::vector<DiceThrow> throws;

    // Refuses (AssetError) a recording without a name, with a name used twice, with a top
    // side outside 1..6, or with fewer than `dice` top sides or dice tracks.
    static DiceThrowsFile Read(const engine::JsonAsset& asset);
    static DiceThrowsFile Load(const std::filesystem::path& path);
    // The file's text: one line per track's keys, so a change shows as a readable diff.
    std::string ToText() const;

    // Each recording's data with its faceShownAt taken from its rotation tracks.
    std::vector<DiceAnimData> AnimationData() const;
    // A clipless default state "Rest" (so nothing plays when the animator wakes), then one
    // state per recording.
    engine::AnimatorController Controller() const;
};

}  // namespace game
