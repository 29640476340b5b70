/*
 * Dresses a block from its record and switches it between two looks. The block's onSetup callback
 * leads to SetVisuals, which loads both colour sets, the material and the symbol, then shows the
 * normal look. Later OnClickableBlocksUpdated messages compare the stored record with the playable
 * ones and choose a look, and Apply paints it.
 */
#include "game/tower_view/block_visuals.h"

#include "engine/platform/system/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/assets_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"

namespace game {

namespace {

// Gives a pointer into the list, or null after logging the table's name and the index. In a table
// of 4 entries, 0 to 3 are valid; 4 and -1 are logged.
template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* table) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
    engine::Log::Error(std::string("AssetsConfiguration.") + table + " has no entry " +
                       std::to_string(index));
    return nullptr;
}

}  // namespace

void BlockVisuals::Awake() {
    // The view finds its model: the block tells this look each record it is given.
    if (Block* block = GetComponent<Block>())
        block->onSetup = [self = engine::Ref<BlockVisuals>(this)](const BlockDataPtr& data) {
            if (BlockVisuals* visuals = self.get()) visuals->SetVisuals(data);
        };
}

void BlockVisuals::OnEnable() {
    subscriptions_.Add<Message::OnClickableBlocksUpdated>(this,
                                                          &BlockVisuals::OnClickableBlocksUpdated);
}

void BlockVisuals::OnDisable() {
    subscriptions_.Clear();
}

// The record must not be null. Its colour picks the same index in three tables and its shape picks
// the symbol. A missing entry leaves the earlier value in place, so a gap in the assets costs a
// wrong look and a log line, not a crash here.
void BlockVisuals::SetVisuals(BlockDataPtr _blockData) {
    myBlockData = std::move(_blockData);
    const AssetsConfiguration& assets = AssetsConfiguration::instance();
    int color = static_cast<int>(myBlockData->BlockColor);
    if (const auto* set = Entry(assets.NormalBlockSO, color, "NormalBlockSO")) normalBCSO = *set;
    if (const auto* set = Entry(assets.GrayedBlockSO, color, "GrayedBlockSO")) grayedBCSO = *set;
    if (const auto* material = Entry(assets.AllBlockMaterialData, color, "AllBlockMaterialData"))
        myMaterial = *material;
    const std::string* sprite = Entry(
        assets.AllBlockShapeData, static_cast<int>(myBlockData->BlockShape), "AllBlockShapeData");
    for (auto& renderer : {ShapeColorSR_1, ShapeColorSR_2})
        if (renderer && sprite) renderer->SetSprite(*sprite);
    SetAsNormal();
}

void BlockVisuals::SetAsNormal() {
    Apply(normalBCSO);
    isNormalLook = true;
}

void BlockVisuals::SetAsGrayed() {
    Apply(grayedBCSO);
    isNormalLook = false;
}

// Colours our own material first and then assigns it to the renderer, so SetVisuals must have
// chosen myMaterial before this runs.
void BlockVisuals::Apply(const BlockColorSO& set) {
    myMaterial.SetColor(engine::Material::kBaseColor, set.BaseColor);
    myMaterial.SetColor(engine::Material::kShadowColor, set.ShadowColor);
    if (BlockMR) BlockMR->material = myMaterial;
    for (auto& renderer : {ShapeColorSR_1, ShapeColorSR_2})
        if (renderer) renderer->color = set.SpriteColor;
}

void BlockVisuals::OnClickableBlocksUpdated(std::shared_ptr<const BlockDataList> list) {
    // An empty list means that nothing is marked, not that nothing is playable, so the block goes
    // back to normal.
    if (!list || list->empty()) {
        SetAsNormal();
        return;
    }
    for (const BlockDataPtr& entry : *list) {
        if (myBlockData && entry->Matches(*myBlockData)) {
            // A block that already looks normal is not painted again.
            if (!isNormalLook) SetAsNormal();
            return;
        }
    }
    SetAsGrayed();
}

}  // namespace game
