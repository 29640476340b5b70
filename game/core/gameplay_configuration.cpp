#include "game/core/gameplay_configuration.h"

#include <system_error>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/core/player_progress_helper.h"

namespace game {

GameplayConfiguration GameplayConfiguration::Load(const engine::JsonAsset& a) {
    GameplayConfiguration c;
    const auto& eases = engine::EaseNames();
    a.Read("RemoveBlockAnimTime", c.RemoveBlockAnimTime);
    a.Read("RemoveBlockAnimFakeDoneTime", c.RemoveBlockAnimFakeDoneTime);
    a.ReadEnum("RemoveBlockAnimEase", eases, c.RemoveBlockAnimEase);
    a.Read("GravityDelay", c.GravityDelay);
    a.Read("FallSpeed", c.FallSpeed);
    a.ReadEnum("FallBlockAnimEase", eases, c.FallBlockAnimEase);
    a.Read("shakeFallAngle", c.shakeFallAngle);
    a.Read("shakeRemoveAngle", c.shakeRemoveAngle);
    a.Read("shakeAngleMult", c.shakeAngleMult);
    a.Read("shakeTime1", c.shakeTime1);
    a.Read("shakeTime2", c.shakeTime2);
    a.Read("shakeTime3", c.shakeTime3);
    a.Read("shakeDelay", c.shakeDelay);
    a.ReadEnum("shakeEase", eases, c.shakeEase);
    a.Read("shakeIdleAngle", c.shakeIdleAngle);
    a.ReadEnum("shakeIdleEase", eases, c.shakeIdleEase);
    a.Read("BlockRemovedCoins", c.BlockRemovedCoins);
    a.Read("TreasureCoins", c.TreasureCoins);
    a.Read("RerollCoinsCost", c.RerollCoinsCost);
    a.Read("WinStateBlocksOnBoard", c.WinStateBlocksOnBoard);
    a.Read("FloorHeight", c.FloorHeight);
    a.Read("PreloadLevelOnStartup", c.PreloadLevelOnStartup);
    a.Read("MarkClickableBlocks", c.MarkClickableBlocks);

    // Fall durations divide by the speed; the editor bounds the floor height.
    if (!(c.FallSpeed > 0.0f)) a.Fail("FallSpeed", "must be above 0");
    if (!(c.FloorHeight >= 0.1f && c.FloorHeight <= 2.0f))
        a.Fail("FloorHeight", "must be 0.1 to 2.0");
    return c;
}

void GameplayConfiguration::ClearAllGameFiles() {
    std::error_code ec;
    std::filesystem::remove(PlayerProgressHelper::SaveFilePath(), ec);
    if (ec) engine::Log::Error("cannot delete the save file: " + ec.message());
    engine::Preferences::DeleteAll();
    engine::Log::Info("All data cleared!");
}

}  // namespace game
