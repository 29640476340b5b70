/*
 * Builds the dice objects in code from the tray values and the recorded throws.
 * ReadDicePresentation loads both and compares them with what the configured levels ask for, and
 * AddDicePresentation calls it before it creates anything, so unfit files leave no half-built
 * tray. The camera, box, dice and row are then made under one root, and the throw component is
 * given pointers to them, which is why it comes after them. The layer is set last, over the
 * finished tree.
 */
#include "app/scene/dice_scene.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "app/recipes/dice_tray_values.h"
#include "engine/platform/records/json_record.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/assets_configuration.h"
#include "game/core/configuration.h"
#include "game/core/levels_configuration.h"
#include "game/dice/dice.h"
#include "game/dice/dice_box_anim.h"
#include "game/dice/dice_box_def.h"
#include "game/dice/dice_box_throw.h"
#include "game/dice/dice_camera_setup.h"
#include "game/dice/dice_sides.h"
#include "game/dice/dice_throws_file.h"
#include "game/dice/dice_tray_viewport.h"
#include "game/model/rule_set.h"

namespace app {

namespace {

// A list with one entry per dice count, 1 to `count`.
template <class T>
void RequirePerCount(const std::vector<T>& list, const char* key, int count,
                     const engine::FieldPlace& at) {
    // Only a short list fails; extra entries are accepted. With a count of 5, a list of 4 throws
    // and a list of 7 passes.
    if (static_cast<int>(list.size()) < count)
        at.Fail(key, "needs an entry for each dice count up to " + std::to_string(count) +
                         ", the largest throw of a level");
}

// Sets the layer on the object itself, then on its descendants. It reaches just the children that
// exist at the time of the call, so anything parented later keeps its own layer.
void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (engine::Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

// The position is local to the parent, so in this file the designer's positions are offsets from
// the tray's root or from the box.
engine::GameObject* Empty(const char* name, engine::Transform* parent, glm::vec3 at) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// One mesh of several boxes, each `size` across at `at`: the rim draws in one call.
std::shared_ptr<const engine::Mesh> Boxes(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes,
                                          float bevel) {
    auto merged = std::make_shared<engine::Mesh>();
    for (const auto& [size, at] : boxes) {
        std::shared_ptr<const engine::Mesh> part = engine::Mesh::Box(size, bevel);
        // Each part's indices count from its own first vertex, so they are shifted by the number
        // of vertices merged before it. If the first box had 24 vertices, index 0 of the second
        // becomes 24; without the shift the later boxes would reuse the first one's corners.
        const auto first = static_cast<uint32_t>(merged->vertices.size());
        // Takes a copy of the vertex, since the part is const. Moving a box changes only its
        // positions; its normals stay valid.
        for (engine::MeshVertex v : part->vertices) {
            v.position += at;
            merged->vertices.push_back(v);
        }
        for (uint32_t index : part->indices) merged->indices.push_back(first + index);
    }
    merged->MarkChanged();
    return merged;
}

// The box as the recorder measured it: an open tray whose floor's top is the box's origin.
void AddBoxModel(engine::Transform* box, const game::DiceBoxDef& d, const DiceBoxLook& look) {
    const float w = d.wallThickness;
    // The inner size excludes the walls, so one thickness is added at both ends. An inner size of
    // 4 by 3 with walls of 0.2 gives 4.4 by 3.4. The y of these 2D sizes runs along the world's z.
    const glm::vec2 outer = d.inner + 2.0f * w;
    // The floor is lowered by half its thickness, which puts its upper face at y = 0.
    Empty("Floor", box, {0, -0.5f * d.floorThickness, 0})
        ->AddComponent<engine::MeshRenderer>(
            engine::Mesh::Box({outer.x, d.floorThickness, outer.y}, look.bevel),
            engine::Material::TwoTone(look.floor, look.floorShadow));
    const float y = 0.5f * d.rimHeight;
    // The two sides run the full outer depth and the two ends only the inner width, so the corners
    // are filled once and the pieces do not overlap. With an inner width of 4 and walls of 0.2, a
    // side is centred at x = 2.1 and spans 2.0 to 2.2, flush with the inner edge.
    const glm::vec3 side(w, d.rimHeight, outer.y), end(d.inner.x, d.rimHeight, w);
    Empty("Rim", box, {})
        ->AddComponent<engine::MeshRenderer>(Boxes({{side, {-0.5f * (d.inner.x + w), y, 0}},
                                                    {side, {0.5f * (d.inner.x + w), y, 0}},
                                                    {end, {0, y, -0.5f * (d.inner.y + w)}},
                                                    {end, {0, y, 0.5f * (d.inner.y + w)}}},
                                                   look.bevel),
                                             engine::Material::TwoTone(look.rim, look.rimShadow));
}

// Builds a cube with one picture per side as child objects, so the pictures move and turn with the
// die. Bevel and picture size are fractions of the die's size and scale with it.
game::Dice* AddDie(int i, engine::Transform* parent, float size, const DieLook& look) {
    engine::GameObject* go = engine::CreateGameObject(game::DieObjectName(i), parent);
    go->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Box(glm::vec3(size), look.bevel * size, 1),
        engine::Material::TwoTone(look.color, look.shadow));
    auto* die = go->AddComponent<game::Dice>();
    for (int side = 1; side <= game::kDiceSides; ++side) {
        engine::GameObject* face =
            engine::CreateGameObject(("Side_" + std::to_string(side)).c_str(), go->transform());
        // The extra 0.003 lifts the picture just off the cube's surface; at the same depth the two
        // would flicker. A die of size 0.5 has its pictures 0.253 from its centre.
        face->transform()->SetLocalPosition(game::DiceSideNormal(side) * (0.5f * size + 0.003f));
        face->transform()->SetLocalRotation(game::DiceSidePictureRotation(side));
        auto* sprite = face->AddComponent<engine::SpriteRenderer>();
        sprite->size = glm::vec2(look.picture * size);
        // The sides are added in order from 1, so side n is found at index n - 1.
        die->diceSides.push_back(sprite);
    }
    go->SetActive(false);  // shown by the first throw
    return die;
}

// What every level asks of the dice: the largest throw, and whether any throws faces
// without a colour or a shape (double coding).
struct DiceDemand {
    // Starting at 1 means the tray's lists need at least one entry even if no level throws dice;
    // AddDiceRow relies on that when it reads frameSizes[0].
    int largest = 1;
    bool faceless = false;
};

DiceDemand DemandOfLevels() {
    DiceDemand demand;
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // A copy, so that adding the dev level does not change the shared configuration. The dev level
    // counts whenever it is set, whether or not it is in use.
    std::vector<game::LevelSOPtr> all = levels.AllLevels;
    if (levels.devLevel) all.push_back(levels.devLevel);
    for (const game::LevelSOPtr& level : all) {
        // A level without a known rule set has a throw size of 0 and cannot lower the maximum.
        demand.largest = std::max(demand.largest, ThrowSize(*level));
        const game::RuleSet* rules = game::FindRuleSet(level->DiceGameplayType);
        demand.faceless = demand.faceless || (rules && rules->faces == game::FaceKinds::ColourOrShape);
    }
    return demand;
}

// The recordings must move every die of the largest throw; the tray's lists must cover it;
// faceless throws need die faces for NoColor and NoShape.
void CheckServes(const DiceTrayValues& v, const game::DiceThrowsFile& throws,
                 const std::filesystem::path& throwsPath, const DiceDemand& demand) {
    // Recordings that move more dice than needed are fine. With recordings of 3 dice, a level that
    // throws 4 stops here.
    if (throws.dice < demand.largest)
        throw engine::AssetError(throwsPath.string(), "dice",
                                 "the recordings move " + std::to_string(throws.dice) +
                                     " dice but a level throws " + std::to_string(demand.largest));
    const engine::FieldPlace row = engine::FieldPlace(DiceTrayFile().string()).Inside("tray");
    RequirePerCount(v.tray.diceScales, "diceScales", demand.largest, row);
    RequirePerCount(v.tray.frameSizes, "frameSizes", demand.largest, row);
    // This list goes by the sides of a die, not by the number of dice thrown, so its required
    // length does not depend on the levels.
    RequirePerCount(v.tray.diceRotationPerSide, "diceRotationPerSide", game::kDiceSides, row);
    const game::AssetsConfiguration& assets = game::AssetsConfiguration::instance();
    // The enum value is used as an index, so the table must be longer than the value: index 6
    // needs at least seven entries.
    const auto noFace = static_cast<size_t>(game::BlockColor::NoColor);
    // The palette gives colour-less faces their tint (NoColorFace); a shape-less face needs
    // its picture.
    if (demand.faceless &&
        (assets.AllBlockColorData.size() <= noFace ||
         assets.AllBlockShapeData.size() <= static_cast<size_t>(game::BlockShape::NoShape)))
        throw engine::AssetError(
            (game::Configuration::ConfigurationFolder() / "Assets.json").string(),
            "AllBlockShapeData",
            "a double-coding level throws faces without a shape: the table needs an entry for "
            "NoShape (6)");
}

// The camera over the top band, off until play starts; the main camera stops drawing its layer.
engine::GameObject* AddDiceCamera(engine::Transform* r, const DiceTrayValues& v) {
    const DiceCameraValues& c = v.camera;
    engine::GameObject* cameraGo = Empty("DiceCamera", r, c.position);
    // Both points are in the root's space, and the root is only moved, not turned, so their
    // difference is also the world direction. lookAt must differ from position, because
    // normalizing a zero vector gives NaN, and the view must not run straight up or down, parallel
    // to the up vector.
    cameraGo->transform()->SetRotation(
        glm::quatLookAtLH(glm::normalize(c.lookAt - c.position), glm::vec3(0, 1, 0)));
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::DepthOnly;
    // A mask with the one bit of the dice layer: layer 8 gives 256. The objects appear in this
    // camera only if their layer matches, which the last step of AddDicePresentation sees to.
    camera->cullingMask = 1u << v.layer;
    camera->projection = c.orthographic ? engine::CameraProjection::Orthographic
                                        : engine::CameraProjection::Perspective;
    camera->orthographicSize = c.orthographicSize;
    camera->fieldOfView = c.fieldOfView;
    camera->nearClipPlane = c.near;
    camera->farClipPlane = c.far;
    camera->depth = c.depth;
    cameraGo->AddComponent<game::DiceTrayViewport>()->band = v.band;
    cameraGo->SetActive(false);
    // Clears just the dice bit and keeps the others. If there is no main camera yet, this does
    // nothing, and one made later would still have the bit if its mask includes it.
    if (engine::Camera* main = engine::Camera::main()) main->cullingMask &= ~(1u << v.layer);
    return cameraGo;
}

// The tray: the row's ends, the slots and the frame facing the camera.
game::DiceBoxAnim* AddDiceRow(engine::Transform* r, const DiceRowValues& row, int dice,
                              engine::Transform* camera) {
    engine::GameObject* trayGo = Empty("Tray", r, {});
    auto* trayAnim = trayGo->AddComponent<game::DiceBoxAnim>();
    trayAnim->leftDicePos = Empty("TrayLeft", trayGo->transform(), row.left)->transform();
    trayAnim->rightDicePos = Empty("TrayRight", trayGo->transform(), row.right)->transform();
    // One slot for each recorded die, all starting at the row's left end; this function does not
    // spread them out.
    for (int i = 0; i < dice; ++i)
        trayAnim->diceTopSlots.push_back(
            Empty(("Slot_" + std::to_string(i)).c_str(), trayGo->transform(), row.left)
                ->transform());
    trayAnim->diceScales = row.diceScales;
    trayAnim->frameSizes = row.frameSizes;
    trayAnim->diceRotationPerSide = row.diceRotationPerSide;
    engine::GameObject* frameGo = Empty("DiceFrame", r, row.frameDown);
    // Copies the camera's world rotation once, so the camera must already be turned when the row
    // is built; a later turn would not carry over to the frame.
    frameGo->transform()->SetRotation(camera->rotation());
    auto* frame = frameGo->AddComponent<engine::SpriteRenderer>();
    frame->SetSprite("panel");
    frame->color = row.frameColor;
    frame->sliceBorder = row.frameBorder;
    frame->sortingOrder = -1;  // under the dice's pictures
    // Index 0 is the size for a single die. CheckServes has made sure that the entry exists.
    frame->size = trayAnim->frameSizes[0];
    trayAnim->frameSR = frame;
    return trayAnim;
}

}  // namespace

int ThrowSize(const game::LevelSO& level) {
    const game::RuleSet* rules = game::FindRuleSet(level.DiceGameplayType);
    // A gameplay type without a rule set yields 0 instead of an error.
    return rules ? rules->diceCount(level) : 0;
}

DicePresentationFiles ReadDicePresentation() {
    DicePresentationFiles files{ReadDiceTray(), {}};
    // The tray values must be read first, because they name the recordings file, relative to the
    // Resources folder.
    const std::filesystem::path throwsPath =
        game::Configuration::AssetsRoot() / "Resources" / files.tray.throws;
    files.throws = game::DiceThrowsFile::Load(throwsPath);
    // Runs before the return, so a caller never receives values that do not fit the levels.
    CheckServes(files.tray, files.throws, throwsPath, DemandOfLevels());
    return files;
}

void AddDicePresentation(engine::Scene& scene) {
    const DicePresentationFiles files = ReadDicePresentation();
    const DiceTrayValues& v = files.tray;
    const game::DiceThrowsFile& throws = files.throws;

    engine::GameObject* root = scene.CreateGameObject("DiceTray");
    // The rest of the presentation hangs under this root at local positions, so changing the
    // origin moves camera, box and row together.
    root->transform()->SetPosition(v.origin);
    engine::Transform* r = root->transform();
    engine::GameObject* cameraGo = AddDiceCamera(r, v);

    // The box with its animator; the dice are the animator's children while a throw plays.
    engine::GameObject* boxGo = Empty("DiceBox", r, v.places.boxHidden);
    AddBoxModel(boxGo->transform(), v.box, v.boxLook);
    engine::GameObject* animatorGo = Empty("DiceAnimator", boxGo->transform(), {});
    std::vector<engine::Ref<game::Dice>> dice;
    // Goes by the recordings' dice, which may be more than the largest throw. The row below gets
    // its slots from the same number, so dice and slots match.
    for (int i = 0; i < throws.dice; ++i)
        dice.push_back(AddDie(i, animatorGo->transform(), v.box.dieSize, v.die));
    auto* animator = animatorGo->AddComponent<engine::Animator>(throws.Controller());
    // Off from the start, so no recording plays until other code enables the animator.
    animator->SetEnabled(false);

    game::DiceBoxAnim* trayAnim = AddDiceRow(r, v.tray, throws.dice, cameraGo->transform());

    // The throw sequence.
    engine::GameObject* throwGo = scene.CreateGameObject("DiceBoxThrow", r);
    auto* thrower = throwGo->AddComponent<game::DiceBoxThrow>();
    thrower->diceAnimator = animator;
    thrower->dices = dice;
    thrower->AllAnimationData = throws.AnimationData();
    thrower->diceBoxAnim = trayAnim;
    thrower->animToTopDelay = v.times.animToTopDelay;
    thrower->diceAnimTime = v.times.diceAnimTime;
    thrower->DiceBoxAnimTime = v.times.DiceBoxAnimTime;
    thrower->levelStartSpeed = v.times.levelStartSpeed;
    thrower->levelStartSkip = v.times.levelStartSkip;
    thrower->diceFrameTR = trayAnim->frameSR->transform();
    // The empty objects made here only mark positions: up and down for the frame, visible and
    // hidden for the box. The frame and the box were created at their down and hidden places, so
    // they begin on one of their markers.
    thrower->diceFrameVisibleUpPosTR = Empty("DiceFrameUp", r, v.tray.frameUp)->transform();
    thrower->diceFrameVisibleDownPosTR = Empty("DiceFrameDown", r, v.tray.frameDown)->transform();
    thrower->diceBoxTR = boxGo->transform();
    thrower->diceBoxVisiblePosTR = Empty("DiceBoxVisible", r, v.places.boxVisible)->transform();
    thrower->diceBoxHidePosTR = Empty("DiceBoxHidden", r, v.places.boxHidden)->transform();

    engine::GameObject* setupGo = scene.CreateGameObject("DiceCameraSetup", r);
    // Sits on an object of its own, since the camera's object was switched off when it was made.
    setupGo->AddComponent<game::DiceCameraSetup>()->DiceCameraGO = cameraGo;

    // Must stay last: objects added under the root after this would miss the layer, and the dice
    // camera would not draw them.
    SetLayerRecursively(root, v.layer);
}

}  // namespace app
