// The block template: the block model, its look with a symbol on each end, its body, collider
// and landing dust, with its values from Templates/Block.json.
#include <algorithm>

#include "app/recipes/template_recipes.h"
#include "app/recipes/template_values.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/tower_view/block_visuals.h"

namespace app {

namespace {

// Past these a block is no longer a block the tower, the camera and the physics can hold.
constexpr float kMaxBlockSide = 100.0f;  // world units
constexpr float kMaxMass = 1e6f;
constexpr float kMaxFriction = 100.0f;

struct BlockValues {
    glm::vec3 size{2.9f, 0.94f, 0.94f};  // world units
    float bevel = 0.08f;
    float mass = 1.0f, friction = 0.6f;  // the body's
    float symbolSize = 0.6f;
    DustValues dust;

    static constexpr auto fields = std::tuple{
        engine::Field{"size", &BlockValues::size,
                      "the block's size in world units: length, height, depth"},
        engine::Field{"bevel", &BlockValues::bevel, engine::Float{0.0f},
                      "world units of the rounded edges"},
        engine::Field{"mass", &BlockValues::mass, engine::Float{0.0f, kMaxMass, true},
                      "the body's mass"},
        engine::Field{"friction", &BlockValues::friction, engine::Float{0.0f, kMaxFriction},
                      "the body's friction"},
        engine::Field{"symbolSize", &BlockValues::symbolSize, engine::Float{0.0f, kMaxBlockSide},
                      "fraction of the end face the shape symbol covers"},
        engine::Field{"dust", &BlockValues::dust, engine::Nested<DustValues>{},
                      "the dust of a landing"},
    };

    // Kinematic, so the physics step does not move the block by gravity or contacts; its position
    // is set from code. Mass and friction come from the values above.
    engine::RigidBodyDef Body() const {
        engine::RigidBodyDef body;
        body.isKinematic = true;
        body.mass = mass;
        body.friction = friction;
        return body;
    }
};

}  // namespace

engine::Json BlockValuesSchema() {
    return engine::SchemaOf<BlockValues>();
}

// Each side within (0, kMaxBlockSide], and the bevel less than half the thinnest side: a
// larger one turns the box's faces inside out.
void CheckBlockShape(const engine::JsonAsset& file, const BlockValues& v) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(v.size[axis] > 0.0f && v.size[axis] <= kMaxBlockSide))
            file.Fail("size", "each side must be above 0 and at most " +
                                  engine::Json(kMaxBlockSide).dump());
    const float thinnest = std::min({v.size.x, v.size.y, v.size.z});
    if (!(v.bevel < thinnest / 2))
        file.Fail("bevel", "must be less than half the block's thinnest side (" +
                               engine::Json(thinnest / 2).dump() + ")");
}

void RegisterBlock() {
    const engine::JsonAsset file = LoadTemplateValues("Block");
    const BlockValues v = engine::ReadRecord<BlockValues>(file);
    CheckBlockShape(file, v);
    const engine::RigidBodyDef body = v.Body();
    auto mesh = engine::Mesh::Box(v.size, v.bevel);
    const int layer = game::PhysicsLayersConfiguration::instance().BlockLayer;

    engine::Templates::Register("Block", [=](engine::GameObject& root) {
        root.SetLayer(layer);
        auto* block = root.AddComponent<game::Block>();
        auto* visuals = root.AddComponent<game::BlockVisuals>();
        root.AddComponent<engine::RigidBody>(body);
        root.AddComponent<engine::BoxCollider>(v.size);

        engine::GameObject* model = AddMesh(root.transform(), "Visuals", mesh,
                                            engine::Material(engine::ShaderKind::TwoTone), {});
        visuals->VisualsTR = model->transform();
        visuals->BlockMR = model->GetComponent<engine::MeshRenderer>();
        // A symbol on each end face, so every block shows its shape from a corner view.
        for (int side : {1, -1}) {
            engine::GameObject* symbol =
                engine::CreateGameObject(side > 0 ? "Shape_1" : "Shape_2", model->transform());
            symbol->transform()->SetLocalPosition({side * (v.size.x * 0.5f + 0.004f), 0, 0});
            symbol->transform()->SetLocalEulerAngles({0, side * 90.0f, 0});
            auto* sprite = symbol->AddComponent<engine::SpriteRenderer>();
            sprite->size = glm::vec2(v.symbolSize);
            (side > 0 ? visuals->ShapeColorSR_1 : visuals->ShapeColorSR_2) = sprite;
        }
        block->fallVFX = AddDust(root, v.dust, {0, -v.size.y * 0.5f, 0}, v.size.x * 0.4f);
    });
}

}  // namespace app
