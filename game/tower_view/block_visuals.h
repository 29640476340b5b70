// BlockVisuals: the look of one block — its colour on the body (its own material copy) and
// its shape as two symbols — normal, or grayed while the rules mark other blocks as playable.
// A component of the block template; the references below are set by the template.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "game/core/block_color_so.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BlockVisuals : public engine::Component {
  public:
    void SetVisuals(BlockDataPtr _blockData);
    void SetAsNormal();
    void SetAsGrayed();
    // The player chose another theme: the same block in the new colours and symbols.
    void OnThemeChanged();
    // The playable colour and shape pairs, or none (null or empty) to clear the marking.
    void OnClickableBlocksUpdated(std::shared_ptr<const BlockDataList> _allClickableBlocks);

    engine::Ref<engine::Transform> VisualsTR;
    engine::Ref<engine::MeshRenderer> BlockMR;
    engine::Ref<engine::SpriteRenderer> ShapeColorSR_1;
    engine::Ref<engine::SpriteRenderer> ShapeColorSR_2;
    BlockColorSO normalBCSO;
    BlockColorSO grayedBCSO;
    bool isNormalLook = true;
    engine::Material myMaterial;
    BlockDataPtr myBlockData;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(const BlockColorSO& set);
    BusSubscriptions subscriptions_;
};

}  // namespace game
