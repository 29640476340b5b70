/*
 * Builds the dice part of a scene as one object tree under "DiceTray", using values from
 * DiceTray.json and the recorded throws file that it names. AddDicePresentation checks the
 * recordings and the die-face tables against the levels before it creates any object, while list
 * lengths are checked as the tray is built. ThrowSize gives the dice count those checks measure
 * against. The camera, box, dice, tray and frame come first, because the throw component made near
 * the end is wired to them by pointer. The last step puts the finished tree on the dice layer.
 */
#include "app/shared/dice_scene.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/platform/json_asset.h"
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

namespace app {

namespace {

// A list with one entry per dice count, 1 to `count`.
template <class T, class ReadOne>
std::vector<T> ReadPerCount(const engine::JsonAsset& a, const std::string& key, int count,
                            ReadOne readOne) {
    // Has is tested before at(), because at() on a missing key would throw the JSON library's own
    // error, which does not name the asset file. The code below relies on Fail not returning.
    if (!a.Has(key) || !a.json().at(key).is_array()) a.Fail(key, "expected a list");
    const auto& list = a.json().at(key);
    // A list longer than `count` is accepted. With a count of 4, three entries are refused and six
    // pass.
    if (static_cast<int>(list.size()) < count)
        a.Fail(key, "needs an entry for each dice count up to " + std::to_string(count) +
                        ", the largest throw of a level");
    std::vector<T> out;
    // Entries past `count` are read too, so a malformed extra entry is still refused. The index
    // goes into the key: the third scale is reported as diceScales[2].
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(readOne(list[i], key + "[" + std::to_string(i) + "]"));
    return out;
}

// Sets the layer on the object and then on its descendants, depth first. It covers just the tree
// as it stands at the call, so an object added later needs its own layer.
void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (engine::Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

// `at` is in the parent's space, so the new object follows its parent when that moves. The object
// is returned so that callers can chain a component or take its transform as a marker.
engine::GameObject* Empty(const char* name, engine::Transform* parent, glm::vec3 at) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// One mesh of several boxes, each `size` across at `at`: the rim draws in one call.
std::shared_ptr<const engine::Mesh> Boxes(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes,
                                          float bevel) {
    // Each pair holds the size first and the centre second; swapping them still compiles, as both
    // are vec3.
    auto merged = std::make_shared<engine::Mesh>();
    for (const auto& [size, at] : boxes) {
        std::shared_ptr<const engine::Mesh> part = engine::Mesh::Box(size, bevel);
        // The count must be taken before this part's vertices are appended, because its indices
        // start again from 0. If 24 vertices are already merged, the part's index 5 becomes 29;
        // without the shift it would point into the first box.
        const auto first = static_cast<uint32_t>(merged->vertices.size());
        // The vertex is copied by value, since the part is const and only the merged copy may
        // move.
        for (engine::MeshVertex v : part->vertices) {
            v.position += at;
            merged->vertices.push_back(v);
        }
        for (uint32_t index : part->indices) merged->indices.push_back(first + index);
    }
    // Comes after the last direct edit of the vertex and index lists, so the mark covers the whole
    // merged shape.
    merged->MarkChanged();
    return merged;
}

// The box as the recorder measured it: an open tray whose floor's top is the box's origin.
void AddBoxModel(engine::Transform* box, const game::DiceBoxDef& d, const engine::JsonAsset& look) {
    // These colours and the bevel are defaults that a value in the file replaces. The bevel is a
    // length here, unlike the one in AddDie.
    glm::vec4 floor(0.12f, 0.37f, 0.36f, 1), floorShadow(0.07f, 0.25f, 0.24f, 1);
    glm::vec4 rim(0.61f, 0.42f, 0.25f, 1), rimShadow(0.37f, 0.24f, 0.13f, 1);
    float bevel = 0.06f;
    look.Read("floor", floor);
    look.Read("floorShadow", floorShadow);
    look.Read("rim", rim);
    look.Read("rimShadow", rimShadow);
    look.Read("bevel", bevel);
    const float w = d.wallThickness;
    // A wall stands on both sides, hence twice the thickness: an inner width of 6 with walls of
    // 0.5 gives an outer width of 7.
    const glm::vec2 outer = d.inner + 2.0f * w;
    // The mesh is centred on its object, so lowering it by half its thickness puts the floor's top
    // at y = 0 in the box's space.
    Empty("Floor", box, {0, -0.5f * d.floorThickness, 0})
        ->AddComponent<engine::MeshRenderer>(
            engine::Mesh::Box({outer.x, d.floorThickness, outer.y}, bevel),
            engine::Material::TwoTone(floor, floorShadow));
    const float y = 0.5f * d.rimHeight;
    // The side walls run the full outer length and the end walls fit between them, so the corners
    // do not overlap. With an inner width of 6 and walls of 0.5, the sides are centred at x =
    // -3.25 and 3.25 and their inner faces lie at -3 and 3.
    const glm::vec3 side(w, d.rimHeight, outer.y), end(d.inner.x, d.rimHeight, w);
    Empty("Rim", box, {})
        ->AddComponent<engine::MeshRenderer>(Boxes({{side, {-0.5f * (d.inner.x + w), y, 0}},
                                                    {side, {0.5f * (d.inner.x + w), y, 0}},
                                                    {end, {0, y, -0.5f * (d.inner.y + w)}},
                                                    {end, {0, y, 0.5f * (d.inner.y + w)}}},
                                                   bevel),
                                             engine::Material::TwoTone(rim, rimShadow));
}

// Makes a beveled cube with one picture sprite per side. The die is returned switched off and its
// sprites have no picture yet; `size` is its edge length.
game::Dice* AddDie(int i, engine::Transform* parent, float size, const engine::JsonAsset& look) {
    glm::vec4 body(0.17f, 0.19f, 0.25f, 1), shadow(0.08f, 0.09f, 0.13f, 1);
    // Both are fractions of the die's edge. With a size of 2 the bevel becomes 0.32 and each
    // picture 1.48 across, so the look holds when the die size changes.
    float bevel = 0.16f, picture = 0.74f;
    look.Read("color", body);
    look.Read("shadow", shadow);
    look.Read("bevel", bevel);
    look.Read("picture", picture);
    engine::GameObject* go = engine::CreateGameObject(game::DieObjectName(i), parent);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(size), bevel * size, 2),
                                           engine::Material::TwoTone(body, shadow));
    auto* die = go->AddComponent<game::Dice>();
    // Sides count from 1 but the list counts from 0: the sprite of side 1 is diceSides[0]. The
    // push order has to stay ascending for that to hold.
    for (int side = 1; side <= game::kDiceSides; ++side) {
        engine::GameObject* face =
            engine::CreateGameObject(("Side_" + std::to_string(side)).c_str(), go->transform());
        // Half the edge reaches the face, and the extra 0.003 lifts the picture just off it so the
        // two surfaces do not flicker through each other.
        face->transform()->SetLocalPosition(game::DiceSideNormal(side) * (0.5f * size + 0.003f));
        face->transform()->SetLocalRotation(game::DiceSidePictureRotation(side));
        auto* sprite = face->AddComponent<engine::SpriteRenderer>();
        sprite->size = glm::vec2(picture * size);
        die->diceSides.push_back(sprite);
    }
    go->SetActive(false);  // shown by the first throw
    return die;
}

}  // namespace

// A double-coding level throws its colour dice and shape dice together, so 2 and 3 of them count
// as 5, and NumberOfDices is not consulted. For other types NumberOfDices alone counts.
int ThrowSize(const game::LevelSO& level) {
    return level.DiceGameplayType == game::DiceGameplayType::DoubleCoding
               ? level.NumberOfDicesColors + level.NumberOfDicesShapes
               : level.NumberOfDices;
}

std::filesystem::path DiceTrayFile() {
    return game::Configuration::AssetsRoot() / "Resources/Templates/DiceTray.json";
}

game::DiceBandDef ReadDiceBand() {
    engine::JsonAsset band = engine::JsonAsset::Load(DiceTrayFile()).Child("band");
    game::DiceBandDef b;
    if (band.Has("referenceResolution")) {
        const auto& v = band.json().at("referenceResolution");
        // The tests run left to right: the array and its length are settled before an element is
        // touched, and the type before get.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !(v[0].get<float>() > 0.0f) || !(v[1].get<float>() > 0.0f))
            band.Fail("referenceResolution", "expected [width, height] above 0");
        b.referenceResolution = {v[0].get<float>(), v[1].get<float>()};
    }
    band.Read("topInset", b.topInset);
    band.Read("height", b.height);
    // An inset of 0 is allowed but a height of 0 is not. The negated comparisons would also refuse
    // a NaN, which a plain "less than" test lets through.
    if (!(b.topInset >= 0.0f)) band.Fail("topInset", "must not be negative");
    if (!(b.height > 0.0f)) band.Fail("height", "must be above 0");
    return b;
}

// Throws engine::AssetError when the recordings or the face tables fall short. Loading and those
// checks stay ahead of the first CreateGameObject, so such a failure leaves the scene untouched.
void AddDicePresentation(engine::Scene& scene) {
    const engine::JsonAsset tray = engine::JsonAsset::Load(DiceTrayFile());
    int layer = 10;
    tray.Read("layer", layer);
    // The layer is used as a bit position in 32-bit camera masks below, and shifting by a negative
    // number or by 32 or more is undefined.
    if (layer < 0 || layer > 31) tray.Fail("layer", "expected a layer from 0 to 31");
    glm::vec3 origin(0.0f, -500.0f, 0.0f);
    tray.Read("origin", origin);
    const game::DiceBoxDef box = game::DiceBoxDef::Read(tray.Child("box"));

    // The recordings must move every die of the largest throw of any level.
    std::string throwsName = "Animations/DiceThrows.json";
    tray.Read("throws", throwsName);
    const std::filesystem::path throwsPath =
        game::Configuration::AssetsRoot() / "Resources" / throwsName;
    const game::DiceThrowsFile throws = game::DiceThrowsFile::Load(throwsPath);
    // Starting at 1 means the per-count lists need at least one entry whatever the levels say; the
    // frame's first size reads entry 0.
    int largest = 1;
    bool faceless = false;  // a double-coding level throws colour-only and shape-only faces
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // A copy, so that adding the development level leaves the shared configuration alone.
    std::vector<game::LevelSOPtr> all = levels.AllLevels;
    if (levels.devLevel) all.push_back(levels.devLevel);
    for (const game::LevelSOPtr& level : all) {
        largest = std::max(largest, ThrowSize(*level));
        faceless = faceless || level->DiceGameplayType == game::DiceGameplayType::DoubleCoding;
    }
    // More recorded dice than needed is fine. Recordings of 4 dice with a level that throws 5 are
    // refused, as the fifth die would have no movement.
    if (throws.dice < largest)
        throw engine::AssetError(throwsPath.string(), "dice",
                                 "the recordings move " + std::to_string(throws.dice) +
                                     " dice but a level throws " + std::to_string(largest));
    const game::AssetsConfiguration& assets = game::AssetsConfiguration::instance();
    const auto noFace = static_cast<size_t>(game::BlockColor::NoColor);
    // The enum values serve as table indexes, so a table must be longer than the value: index 6
    // needs 7 entries. The tables are checked just when some level is double-coding.
    if (faceless &&
        (assets.AllBlockColorData.size() <= noFace ||
         assets.AllBlockShapeData.size() <= static_cast<size_t>(game::BlockShape::NoShape)))
        throw engine::AssetError(
            (game::Configuration::ConfigurationFolder() / "Assets.json").string(),
            "AllBlockColorData",
            "a double-coding level throws faces without a colour or a shape: the die-face tables "
            "need entries for NoColor and NoShape");

    engine::GameObject* root = scene.CreateGameObject("DiceTray");
    root->transform()->SetPosition(origin);
    engine::Transform* r = root->transform();

    // The camera over the top band, off until play starts.
    const engine::JsonAsset cam = tray.Child("camera");
    glm::vec3 eye(0.0f, 10.0f, -7.0f), lookAt(0.0f);
    cam.Read("position", eye);
    cam.Read("lookAt", lookAt);
    engine::GameObject* cameraGo = Empty("DiceCamera", r, eye);
    // Both points are relative to the tray's root, which is moved but not turned, so their
    // difference also serves as a world direction. The defaults give (0, -10, 7), looking down and
    // forward. The points must differ and must not lie on one vertical line, or no rotation can be
    // worked out.
    cameraGo->transform()->SetRotation(
        glm::quatLookAtLH(glm::normalize(lookAt - eye), glm::vec3(0, 1, 0)));
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    // Only depth is cleared, so the picture already drawn stays visible behind the dice.
    camera->clearFlags = engine::CameraClear::DepthOnly;
    // One bit, so this camera draws the dice layer and nothing else: layer 10 gives 1024.
    camera->cullingMask = 1u << layer;
    bool orthographic = false;
    cam.Read("orthographic", orthographic);
    camera->projection = orthographic ? engine::CameraProjection::Orthographic
                                      : engine::CameraProjection::Perspective;
    cam.Read("orthographicSize", camera->orthographicSize);
    cam.Read("fieldOfView", camera->fieldOfView);
    cam.Read("near", camera->nearClipPlane);
    cam.Read("far", camera->farClipPlane);
    camera->depth = 10.0f;
    cam.Read("depth", camera->depth);
    cameraGo->AddComponent<game::DiceTrayViewport>()->band = ReadDiceBand();
    cameraGo->SetActive(false);
    // Clears that same bit in the main camera and keeps its other layers. Without this the main
    // camera could draw the dice as well.
    if (engine::Camera* main = engine::Camera::main()) main->cullingMask &= ~(1u << layer);

    // The box with its animator; the dice are the animator's children while a throw plays.
    const engine::JsonAsset places = tray.Child("places");
    glm::vec3 boxVisible(0.0f), boxHidden(14.0f, 0.0f, 0.0f);
    places.Read("boxVisible", boxVisible);
    places.Read("boxHidden", boxHidden);
    engine::GameObject* boxGo = Empty("DiceBox", r, boxHidden);
    AddBoxModel(boxGo->transform(), box, tray.Child("boxLook"));
    engine::GameObject* animatorGo = Empty("DiceAnimator", boxGo->transform(), {});
    std::vector<engine::Ref<game::Dice>> dice;
    // Makes a die for each recorded one, not just for the largest throw, so the count matches what
    // the recordings move.
    for (int i = 0; i < throws.dice; ++i)
        dice.push_back(AddDie(i, animatorGo->transform(), box.dieSize, tray.Child("die")));
    auto* animator = animatorGo->AddComponent<engine::Animator>(throws.Controller());
    animator->SetEnabled(false);

    // The tray: the row's ends, the slots, the frame.
    const engine::JsonAsset row = tray.Child("tray");
    glm::vec3 left(-5.0f, 2.5f, -1.0f), right(5.0f, 2.5f, -1.0f), frameDown(0.0f), frameUp(0.0f);
    row.Read("left", left);
    row.Read("right", right);
    row.Read("frameDown", frameDown);
    row.Read("frameUp", frameUp);
    engine::GameObject* trayGo = Empty("Tray", r, {});
    auto* trayAnim = trayGo->AddComponent<game::DiceBoxAnim>();
    trayAnim->leftDicePos = Empty("TrayLeft", trayGo->transform(), left)->transform();
    trayAnim->rightDicePos = Empty("TrayRight", trayGo->transform(), right)->transform();
    // Slots match the dice one for one. They all start at the left end, which is only a starting
    // place.
    for (int i = 0; i < throws.dice; ++i)
        trayAnim->diceTopSlots.push_back(
            Empty(("Slot_" + std::to_string(i)).c_str(), trayGo->transform(), left)->transform());
    trayAnim->diceScales = ReadPerCount<float>(
        row, "diceScales", largest, [&](const nlohmann::json& v, const std::string& key) {
            if (!v.is_number() || !(v.get<float>() > 0.0f))
                row.Fail(key, "expected a scale above 0");
            return v.get<float>();
        });
    trayAnim->frameSizes = ReadPerCount<glm::vec2>(
        row, "frameSizes", largest, [&](const nlohmann::json& v, const std::string& key) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                row.Fail(key, "expected [width, height]");
            return glm::vec2(v[0].get<float>(), v[1].get<float>());
        });
    // This list goes by die side, not by dice count, so it needs kDiceSides entries however few
    // dice the levels throw.
    trayAnim->diceRotationPerSide = ReadPerCount<glm::vec3>(
        row, "diceRotationPerSide", game::kDiceSides,
        [&](const nlohmann::json& v, const std::string& key) {
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
                !v[2].is_number())
                row.Fail(key, "expected Euler degrees [x, y, z]");
            return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        });
    engine::GameObject* frameGo = Empty("DiceFrame", r, frameDown);
    frameGo->transform()->SetRotation(cameraGo->transform()->rotation());  // faces the camera
    auto* frame = frameGo->AddComponent<engine::SpriteRenderer>();
    frame->SetSprite("panel");
    frame->color = glm::vec4(0.06f, 0.1f, 0.2f, 0.55f);
    row.Read("frameColor", frame->color);
    frame->sliceBorder = 0.5f;
    row.Read("frameBorder", frame->sliceBorder);
    frame->sortingOrder = -1;  // under the dice's pictures
    // Entry 0 is the frame for a single die, used as the starting size.
    frame->size = trayAnim->frameSizes[0];
    trayAnim->frameSR = frame;

    // The throw sequence.
    engine::GameObject* throwGo = scene.CreateGameObject("DiceBoxThrow", r);
    auto* thrower = throwGo->AddComponent<game::DiceBoxThrow>();
    thrower->diceAnimator = animator;
    // The same order as the recordings, index for index.
    thrower->dices = dice;
    thrower->AllAnimationData = throws.AnimationData();
    thrower->diceBoxAnim = trayAnim;
    const engine::JsonAsset times = tray.Child("times");
    times.Read("animToTopDelay", thrower->animToTopDelay);
    times.Read("diceAnimTime", thrower->diceAnimTime);
    times.Read("DiceBoxAnimTime", thrower->DiceBoxAnimTime);
    thrower->diceFrameTR = frameGo->transform();
    // The markers hang under the root and not under the frame, so they stay put while the frame
    // travels between them. The box's two markers below follow the same rule.
    thrower->diceFrameVisibleUpPosTR = Empty("DiceFrameUp", r, frameUp)->transform();
    thrower->diceFrameVisibleDownPosTR = Empty("DiceFrameDown", r, frameDown)->transform();
    thrower->diceBoxTR = boxGo->transform();
    thrower->diceBoxVisiblePosTR = Empty("DiceBoxVisible", r, boxVisible)->transform();
    thrower->diceBoxHidePosTR = Empty("DiceBoxHidden", r, boxHidden)->transform();

    engine::GameObject* setupGo = scene.CreateGameObject("DiceCameraSetup", r);
    setupGo->AddComponent<game::DiceCameraSetup>()->DiceCameraGO = cameraGo;

    // Must stay last: an object added to the tree after this would keep another layer, and the
    // dice camera would not draw it.
    SetLayerRecursively(root, layer);
}

}  // namespace app
