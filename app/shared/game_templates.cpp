/*
 * Registers the builders for the "Block", "Tower" and "Chest" templates. Each Register function
 * reads its JSON values once and hands Templates::Register a lambda that holds copies of them, so
 * making an object later reads no file, and an edited file has no effect until the template is
 * registered again. AddMesh and AddDust build the child objects that the builders share. Layers
 * and the ground height come from PhysicsLayersConfiguration, which must be loaded first.
 */
#include "app/shared/game_templates.h"

#include <glm/gtc/quaternion.hpp>

#include "app/shared/dice_scene.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/json_asset.h"
#include "engine/platform/json_record.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/configuration.h"
#include "game/core/design_limits.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/tower_view/block_visuals.h"
#include "game/tower_view/tower_framing.h"

namespace app {

namespace {

// Takes the bare template name: "Block" loads Resources/Templates/Block.json under the assets
// root.
engine::JsonAsset LoadTemplateValues(const char* name) {
    return engine::JsonAsset::Load(game::Configuration::AssetsRoot() / "Resources/Templates" /
                                   (std::string(name) + ".json"));
}

// Filled in file order: [0.4, 0.6] gives a min of 0.4 and a max of 0.6.
struct Range {
    float min = 0, max = 0;
};

Range ReadRange(const engine::JsonAsset& a, const char* key, Range fallback) {
    // A missing key is normal and keeps the fallback. A key that is present but malformed, such as
    // [0.4] alone, is refused instead of being replaced by the fallback.
    if (!a.Has(key)) return fallback;
    const auto& v = a.json().at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        a.Fail(key, "expected [min, max]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Landing dust: one burst from the bottom face, drifting out and fading.
struct DustValues {
    int burst = 12;
    Range lifetime{0.4f, 0.6f}, speed{0.6f, 1.2f}, size{0.12f, 0.25f};
    glm::vec4 color{1.0f};

    // The member initialisers are the defaults: each field goes in as its own fallback and comes
    // back unchanged when the file does not set it.
    static DustValues Read(const engine::JsonAsset& a) {
        DustValues d;
        // The count is bounded by the design limits, so a file cannot ask for an unlimited number
        // of particles per landing.
        engine::ReadField(a, "burst", d.burst, engine::Int{0, game::limits::kMaxDustBurst});
        d.lifetime = ReadRange(a, "lifetime", d.lifetime);
        d.speed = ReadRange(a, "speed", d.speed);
        d.size = ReadRange(a, "size", d.size);
        a.Read("color", d.color);
        return d;
    }
};

// Hangs the dust under `parent` at a local position and returns the system, which the builders
// keep as fallVFX.
engine::ParticleSystem* AddDust(engine::GameObject& parent, const DustValues& d, glm::vec3 at,
                                float radius) {
    engine::GameObject* go = engine::CreateGameObject("Dust", parent.transform());
    go->transform()->SetLocalPosition(at);
    auto* dust = go->AddComponent<engine::ParticleSystem>();
    // Without this the dust would puff as soon as the object is made, not when it lands.
    dust->playOnAwake = false;
    dust->duration = 0.1f;
    // The single burst sits at time 0, so the particles appear together.
    dust->bursts = {{0.0f, d.burst}};
    dust->startLifetime = {d.lifetime.min, d.lifetime.max};
    dust->startSpeed = {d.speed.min, d.speed.max};
    dust->startSize = {d.size.min, d.size.max};
    dust->startColor = d.color;
    dust->shapeRadius = radius;
    dust->coneAngle = 85.0f;
    dust->gravityModifier = 0.05f;
    // Red, green and blue stay at 1 while alpha falls to 0, so the dust fades without changing
    // hue. The keys run from 0 to 1 and span a particle's whole life.
    dust->colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    dust->sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 1.4f}};
    return dust;
}

// The mesh is a shared pointer, so several objects may be given the same one; moving it here hands
// over only this call's own reference.
engine::GameObject* AddMesh(engine::Transform* parent, const char* name,
                            std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                            glm::vec3 at) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

void RegisterTower() {
    engine::JsonAsset framing = LoadTemplateValues("Tower").Child("framing");
    float margin = 0.08f, headroom = 1.7f;
    framing.Read("margin", margin);
    framing.Read("headroom", headroom);
    // A height turned into a depth, so the sign flips: a ground at -5 gives a depth of 5.
    float groundDepth = -game::PhysicsLayersConfiguration::instance().GroundHeight;
    const DiceBand band = ReadDiceBand();  // the tower stays below the dice tray
    // Captures by value, because this function's locals are gone by the time the builder runs.
    engine::Templates::Register("Tower", [=](engine::GameObject& root) {
        root.AddComponent<game::Tower>();
        auto* frame = root.AddComponent<game::TowerFraming>();
        frame->margin = margin;
        frame->headroom = headroom;
        frame->groundDepth = groundDepth;
        frame->topBandPerWidth = band.heightPerWidth;
        frame->topBandMaxFraction = band.maxHeightFraction;
    });
}

void RegisterBlock() {
    engine::JsonAsset a = LoadTemplateValues("Block");
    glm::vec3 size(2.9f, 0.94f, 0.94f);
    float bevel = 0.08f, symbolSize = 0.6f;
    engine::RigidBodyDef body;
    // Not read from the file: a block starts out kinematic, so forces and gravity do not move it
    // until that is changed. Mass and friction matter from then on.
    body.isKinematic = true;
    a.Read("size", size);
    a.Read("bevel", bevel);
    a.Read("mass", body.mass);
    a.Read("friction", body.friction);
    a.Read("symbolSize", symbolSize);
    DustValues dust = DustValues::Read(a.Child("dust"));
    // Made once outside the builder and captured as a shared pointer, so every block uses the same
    // mesh.
    auto mesh = engine::Mesh::Box(size, bevel);
    int layer = game::PhysicsLayersConfiguration::instance().BlockLayer;

    engine::Templates::Register("Block", [=](engine::GameObject& root) {
        root.SetLayer(layer);
        auto* block = root.AddComponent<game::Block>();
        auto* visuals = root.AddComponent<game::BlockVisuals>();
        root.AddComponent<engine::RigidBody>(body);
        // The same size as the mesh, so what is seen and what collides agree apart from the bevel.
        root.AddComponent<engine::BoxCollider>(size);

        // The model is a child without the body or collider, so moving or scaling it for effect
        // leaves the physics shape alone. Its material is made anew for each block, which keeps
        // one block's colours from being tied to another's.
        engine::GameObject* model = AddMesh(root.transform(), "Visuals", mesh,
                                            engine::Material(engine::ShaderKind::TwoTone), {});
        visuals->VisualsTR = model->transform();
        visuals->BlockMR = model->GetComponent<engine::MeshRenderer>();
        // A symbol on each end face, so every block shows its shape from a corner view.
        for (int side : {1, -1}) {
            engine::GameObject* symbol =
                engine::CreateGameObject(side > 0 ? "Shape_1" : "Shape_2", model->transform());
            // Half the length reaches the end face, and 0.004 more keeps the symbol from
            // flickering against it. With a length of 2.9 the symbols sit at x = 1.454 and -1.454.
            symbol->transform()->SetLocalPosition({side * (size.x * 0.5f + 0.004f), 0, 0});
            // A quarter turn to either side lines the sprite up with its end face; the opposite
            // signs make the two symbols face away from each other.
            symbol->transform()->SetLocalEulerAngles({0, side * 90.0f, 0});
            auto* sprite = symbol->AddComponent<engine::SpriteRenderer>();
            sprite->size = glm::vec2(symbolSize);
            (side > 0 ? visuals->ShapeColorSR_1 : visuals->ShapeColorSR_2) = sprite;
        }
        // At the middle of the bottom face: a height of 0.94 gives y = -0.47, and a length of 2.9
        // gives a radius of 1.16. It hangs on the root, so it does not follow changes made to the
        // model alone.
        block->fallVFX = AddDust(root, dust, {0, -size.y * 0.5f, 0}, size.x * 0.4f);
    });
}

// Builds the chest's three states from the file's values. Track paths are object names below the
// animator, so "Model" and "Model/Lid" must match the names RegisterChest gives its children, or
// the tracks find nothing to move.
engine::AnimatorController ChestController(float wobbleAngle, float wobblePeriod, float squash,
                                           float lidAngle, float lidTime) {
    using engine::AnimatedProperty;
    // One full sway per period. With an angle of 6 and a period of 0.9 the chest leans to 6
    // degrees at 0.225 s, to -6 at 0.675 s and is upright again at 0.9 s.
    engine::AnimationTrack sway{"Model",
                                AnimatedProperty::LocalEulerAngles,
                                engine::Interpolation::Smooth,
                                {{0.0f, {0, 0, 0}},
                                 {wobblePeriod * 0.25f, {0, 0, wobbleAngle}},
                                 {wobblePeriod * 0.75f, {0, 0, -wobbleAngle}},
                                 {wobblePeriod, {0, 0, 0}}}};
    // One squash per period, deepest halfway through as the sway passes upright. A squash of 0.05
    // makes the chest 1.05 wide and deep and 0.95 high at that point.
    engine::AnimationTrack bounce{"Model",
                                  AnimatedProperty::LocalScale,
                                  engine::Interpolation::Smooth,
                                  {{0.0f, {1, 1, 1}},
                                   {wobblePeriod * 0.5f, {1 + squash, 1 - squash, 1 + squash}},
                                   {wobblePeriod, {1, 1, 1}}}};
    // Runs one way only, from closed to -lidAngle, and does not close the lid again.
    engine::AnimationTrack lid{"Model/Lid",
                               AnimatedProperty::LocalEulerAngles,
                               engine::Interpolation::Smooth,
                               {{0.0f, {0, 0, 0}}, {lidTime, {-lidAngle, 0, 0}}}};
    engine::AnimatorController controller;
    // Clickable alone sets the last flag. Both of its tracks end on the values they start from, so
    // it can repeat without a jump.
    controller.states = {{"Idle", {}, false},
                         {"Clickable", {{sway, bounce}, wobblePeriod}, true},
                         {"Collect", {{lid}, lidTime}, false}};
    // Neither transition leads back to Idle, so these rules do not return a chest to rest once it
    // has left that state.
    controller.transitions = {{"Idle", "Clickable", "Clickable", 0.1f},
                              {"", "Collect", "Collect", 0.1f}};
    controller.defaultState = "Idle";
    return controller;
}

void RegisterChest() {
    engine::JsonAsset a = LoadTemplateValues("Chest");
    engine::RigidBodyDef body;
    body.isKinematic = true;
    glm::vec3 collider(1.3f, 0.95f, 0.95f), colliderCenter(0.0f);
    glm::vec4 bodyColor(0.6f, 0.4f, 0.2f, 1), bodyShadow(0.35f, 0.2f, 0.1f, 1);
    glm::vec4 trimColor(0.95f, 0.75f, 0.3f, 1), trimShadow(0.65f, 0.48f, 0.1f, 1);
    glm::vec4 counterColor(1.0f), badgeColor(0, 0, 0, 0.55f);
    float coinSpawnDelay = 1.0f, lockDelay = 0.0f, scaleAnimTime = 0.2f, counterSize = 64;
    engine::Ease scaleEase = engine::Ease::Unset;
    float facingYaw = 0;
    float wobbleAngle = 6, wobblePeriod = 0.9f, squash = 0.05f, lidAngle = 100, lidTime = 0.35f;
    a.Read("mass", body.mass);
    a.Read("collider", collider);
    a.Read("colliderCenter", colliderCenter);
    a.Read("bodyColor", bodyColor);
    a.Read("bodyShadow", bodyShadow);
    a.Read("trimColor", trimColor);
    a.Read("trimShadow", trimShadow);
    a.Read("coinSpawnDelay", coinSpawnDelay);
    a.Read("lockDelay", lockDelay);
    // The ease is written in the file by name and looked up in EaseNames; Unset stays when the
    // file gives none.
    a.ReadEnum("ScaleEase", engine::EaseNames(), scaleEase);
    a.Read("ScaleAnimTime", scaleAnimTime);
    a.Read("counterColor", counterColor);
    a.Read("badgeColor", badgeColor);
    a.Read("counterSize", counterSize);
    engine::JsonAsset wobble = a.Child("wobble");
    wobble.Read("angle", wobbleAngle);
    wobble.Read("period", wobblePeriod);
    wobble.Read("squash", squash);
    a.Read("lidOpenAngle", lidAngle);
    a.Read("lidOpenTime", lidTime);
    a.Read("facingYaw", facingYaw);
    DustValues dust = DustValues::Read(a.Child("dust"));
    // Built once from the values read above, then handed to the animator of each chest, so the
    // period, squash and angles have to be read before this point.
    engine::AnimatorController controller =
        ChestController(wobbleAngle, wobblePeriod, squash, lidAngle, lidTime);
    int layer = game::PhysicsLayersConfiguration::instance().TreasureLayer;

    engine::Templates::Register("Chest", [=](engine::GameObject& root) {
        root.SetLayer(layer);
        // Turned so its front (the lock) faces the player's corner view.
        root.transform()->SetLocalEulerAngles({0, facingYaw, 0});
        root.AddComponent<engine::RigidBody>(body);
        root.AddComponent<engine::BoxCollider>(collider, colliderCenter);
        auto* chest = root.AddComponent<game::Treasure>();
        chest->coinSpawnDelay = coinSpawnDelay;
        chest->lockDelay = lockDelay;
        chest->ScaleEase = scaleEase;
        chest->ScaleAnimTime = scaleAnimTime;

        // The chest's base sits on the floor below its origin, half a floor down.
        engine::Material wood = engine::Material::TwoTone(bodyColor, bodyShadow);
        engine::Material trim = engine::Material::TwoTone(trimColor, trimShadow);
        engine::GameObject* model = engine::CreateGameObject("Model", root.transform());
        // Centred at -0.21 with a height of 0.58, the body runs from y = -0.5 up to 0.08, the
        // height at which the lid's hinge is placed.
        AddMesh(model->transform(), "Body", engine::Mesh::Box({1.2f, 0.58f, 0.84f}, 0.05f), wood,
                {0, -0.21f, 0});
        // Slightly wider and deeper than the body, 1.24 against 1.2 and 0.88 against 0.84, so it
        // stands out by 0.02 all round.
        AddMesh(model->transform(), "Band", engine::Mesh::Box({1.24f, 0.1f, 0.88f}, 0.03f), trim,
                {0, 0.02f, 0});
        // The lid turns about its hinge on the back edge.
        engine::GameObject* hinge = engine::CreateGameObject("Lid", model->transform());
        hinge->transform()->SetLocalPosition({0, 0.08f, -0.43f});
        // Placed relative to the hinge. Half the lid's depth is 0.43, which puts its back edge on
        // the hinge and its middle at z = 0 when closed; half its height, 0.13, rests its
        // underside at hinge height. Changing the lid's size means changing these offsets too.
        AddMesh(hinge->transform(), "LidTop", engine::Mesh::Box({1.22f, 0.26f, 0.86f}, 0.1f), wood,
                {0, 0.13f, 0.43f});
        // 0.02 higher and 0.04 deeper than the lid, so the strip shows on its surface. As a child
        // of the hinge it turns with the lid.
        AddMesh(hinge->transform(), "LidBand", engine::Mesh::Box({0.16f, 0.28f, 0.9f}, 0.03f), trim,
                {0, 0.13f, 0.43f});

        // Under the model, so it sways with the chest, but not under the lid, so it stays in place
        // when the lid opens.
        engine::GameObject* lock = engine::CreateGameObject("Lock", model->transform());
        lock->transform()->SetLocalPosition({0, -0.02f, 0.44f});
        auto* lockSprite = lock->AddComponent<engine::SpriteRenderer>();
        lockSprite->SetSprite("lock");
        lockSprite->size = glm::vec2(0.34f);
        lockSprite->color = trimColor;
        chest->lockGO = lock;

        // Under the root, not the model, so the coins' starting point holds still while the chest
        // wobbles. The floor counter below is placed the same way.
        engine::GameObject* coins = engine::CreateGameObject("CoinsSpawn", root.transform());
        coins->transform()->SetLocalPosition({0, 0.4f, 0});
        chest->coinsSpawnTR = coins->transform();

        // The floor counter: a badge over the chest, drawn by the UI where the camera sees it.
        engine::GameObject* counter = engine::CreateGameObject("FloorCounter", root.transform());
        counter->transform()->SetLocalPosition({0, 0.95f, 0});
        auto* canvas = counter->AddComponent<engine::Canvas>();
        canvas->followWorldPosition = true;
        canvas->sortingOrder = -10;  // under every screen
        engine::GameObject* badge = engine::CreateGameObject("Badge", counter->transform());
        auto* badgeRect = badge->AddComponent<engine::RectTransform>();
        // Follows the text size, leaving room around the number: a counter size of 64 gives a
        // badge of 102.4 across.
        badgeRect->sizeDelta = glm::vec2(counterSize * 1.6f);
        auto* badgeImage = badge->AddComponent<engine::UiImage>();
        badgeImage->SetSprite("circle_soft");
        badgeImage->color = badgeColor;
        // Keeps the badge from catching taps meant for what lies behind it.
        badgeImage->raycastTarget = false;
        engine::GameObject* text = engine::CreateGameObject("Count", badge->transform());
        text->AddComponent<engine::RectTransform>()->Stretch();
        auto* label = text->AddComponent<engine::Label>();
        label->fontSize = counterSize;
        label->color = counterColor;
        label->wordWrap = false;
        chest->floorCounterGO = counter;
        chest->floorCounterText = label;

        // Just above the body's base at -0.5, so the dust starts from the chest's foot.
        chest->fallVFX = AddDust(root, dust, {0, -0.48f, 0}, 0.6f);
        // Sits on the root because the track paths begin at its child "Model".
        chest->chestAnimator = root.AddComponent<engine::Animator>(controller);
    });
}

}  // namespace

// The three may run in any order, as no builder refers to another's template. They must run before
// anything asks Templates::Has for these names.
void RegisterGameTemplates() {
    RegisterBlock();
    RegisterTower();
    RegisterChest();
}

}  // namespace app
