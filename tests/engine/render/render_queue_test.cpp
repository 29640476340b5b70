// What a camera's frame is made of, on the CPU: instanced groups, culling masks, the order of
// blended items and the UI's quads.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::DrawKind;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::RenderQueue;

// Each test gets its own runtime, camera and queue, places objects, calls Build and reads the
// queue; no GL context is opened. The members exist before the constructor's body runs, so the
// runtime is ready when the camera object is created.
class RenderQueueTest : public ::testing::Test {
  protected:
    RenderQueueTest() {
        auto* go = engine::CreateGameObject("Camera");
        // The camera looks along +z from here, so a larger z means farther away: z = 20 is 30
        // units from it.
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
    }
    MeshRenderer* AddMesh(std::shared_ptr<const Mesh> mesh, Material material, glm::vec3 at,
                          int layer = 0) {
        auto* go = engine::CreateGameObject("Mesh");
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    engine::SpriteRenderer* AddSprite(glm::vec3 at, int order) {
        auto* go = engine::CreateGameObject("Sprite");
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<engine::SpriteRenderer>();
        s->sprite = 0;
        s->sortingOrder = order;
        return s;
    }
    // Build does not step the runtime, so it shows the objects as they stand at that moment.
    // Several tests build more than once into the same queue and expect the new result to replace
    // the old one.
    void Build() {
        engine::BuildRenderQueue(runtime.scene(), *camera, &engine::SpriteAtlas::Get(), queue);
    }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    RenderQueue queue;
};

TEST_F(RenderQueueTest, ATowerOfBlocksWithSymbolsIsTwoDrawCalls) {
    // 21 blocks in their own colours on one mesh, each with a symbol on both ends.
    for (int i = 0; i < 21; ++i) {
        glm::vec4 c(i / 21.0f, 0.5f, 1.0f - i / 21.0f, 1.0f);
        // Three blocks per floor over seven floors: i = 4 gives x = 4 % 3 - 1 = 0 and y = 4 / 3 =
        // 1. The mesh is requested anew for each block, so a single group is possible only if
        // equal arguments give the same shared mesh.
        auto* block = AddMesh(Mesh::Box({1, 1, 3}, 0.1f), Material::TwoTone(c, c * 0.5f),
                              {float(i % 3) - 1.0f, float(i / 3), 0});
        for (float end : {-1.51f, 1.51f}) {
            auto* symbol = engine::CreateGameObject("Symbol", block->transform());
            symbol->transform()->SetLocalPosition({0, 0, end});
            auto* s = symbol->AddComponent<engine::SpriteRenderer>();
            s->sprite = 0;
        }
    }
    Build();
    // The opaque blocks form one command although their colours differ, because colours are kept
    // per instance. The 42 symbols follow as a single run of quads.
    ASSERT_EQ(queue.commands.size(), 2u);
    EXPECT_EQ(queue.commands[0].kind, DrawKind::Meshes);
    EXPECT_EQ(queue.commands[0].count, 21);
    EXPECT_FALSE(queue.commands[0].transparent);
    EXPECT_EQ(queue.commands[1].kind, DrawKind::Quads);
    EXPECT_EQ(queue.commands[1].count, 42);
    EXPECT_EQ(queue.commands[1].first, 0);
    EXPECT_EQ(queue.quadCount(), 42);
    // Each block keeps its own colours.
    EXPECT_NE(queue.instances[0].color, queue.instances[1].color);
    EXPECT_EQ(queue.instances[5].shadowColor, queue.instances[5].color * 0.5f);
}

TEST_F(RenderQueueTest, OpaqueGroupsSplitByMeshShaderAndTexture) {
    auto texture = engine::Texture::FromImage({});
    Material lit;
    Material textured;
    textured.SetTexture(texture);
    AddMesh(Mesh::Box(0.1f), lit, {0, 0, 0});
    AddMesh(Mesh::Sphere(), lit, {1, 0, 0});
    AddMesh(Mesh::Box(0.1f), Material(engine::ShaderKind::Unlit), {2, 0, 0});
    AddMesh(Mesh::Box(0.1f), lit, {3, 0, 0});
    AddMesh(Mesh::Box(0.1f), textured, {4, 0, 0});
    Build();
    // Five objects make four groups. The lit boxes at x = 0 and x = 3 are joined although others
    // were added between them, while the sphere, the unlit box and the textured box differ in
    // mesh, shader and texture.
    ASSERT_EQ(queue.commands.size(), 4u);
    int total = 0;
    for (const auto& c : queue.commands) {
        total += c.count;
        // The range of each command must stay inside the instance array, or a draw would read past
        // its end.
        for (int i = c.first; i < c.first + c.count; ++i)
            EXPECT_LT(i, static_cast<int>(queue.instances.size()));
    }
    EXPECT_EQ(total, 5);
}

TEST_F(RenderQueueTest, MirroredInstancesDrawApartWithTheirWindingTurned) {
    Material lit;
    AddMesh(Mesh::Box(0.1f), lit, {0, 0, 0});
    MeshRenderer* mirrored = AddMesh(Mesh::Box(0.1f), lit, {1, 0, 0});
    // A negative scale on one axis reverses the order of each triangle's corners, which swaps
    // front and back faces. Such an instance cannot share a draw with the others, while the two
    // unmirrored boxes around it still can.
    mirrored->transform()->SetLocalScale({-1, 1, 1});  // a punch or an overshoot below zero
    AddMesh(Mesh::Box(0.1f), lit, {2, 0, 0});
    Build();
    ASSERT_EQ(queue.commands.size(), 2u);
    EXPECT_FALSE(queue.commands[0].mirrored);
    EXPECT_EQ(queue.commands[0].count, 2);
    EXPECT_TRUE(queue.commands[1].mirrored);
    EXPECT_EQ(queue.commands[1].count, 1);
}

TEST_F(RenderQueueTest, CullingMaskHidesLayersAndInactiveObjectsStayOut) {
    AddMesh(Mesh::Box(), Material(), {0, 0, 0}, 0);
    AddMesh(Mesh::Box(), Material(), {0, 0, 0}, 5);
    auto* hidden = AddMesh(Mesh::Box(), Material(), {0, 0, 0}, 0);
    hidden->gameObject()->SetActive(false);
    auto* disabled = AddMesh(Mesh::Box(), Material(), {0, 0, 0}, 0);
    disabled->SetEnabled(false);
    AddMesh(nullptr, Material(), {0, 0, 0}, 0);  // no mesh: nothing to draw
    Build();
    // Only the boxes on layers 0 and 5 count; the inactive, the disabled and the meshless one are
    // left out. Mask 1u << 5 then keeps one of the two, and mask 0 none.
    EXPECT_EQ(queue.instances.size(), 2u);
    camera->cullingMask = 1u << 5;
    Build();
    EXPECT_EQ(queue.instances.size(), 1u);
    camera->cullingMask = 0;
    Build();
    EXPECT_TRUE(queue.commands.empty());
}

TEST_F(RenderQueueTest, BlendedItemsGoBySortingOrderThenFarToNear) {
    Material glass;
    glass.transparent = true;
    AddSprite({0, 0, 0}, 0);                       // near, order 0
    AddSprite({0, 0, 20}, 0);                      // far, order 0
    AddMesh(Mesh::Box(), glass, {0, 0, 10});       // middle, order 0
    AddSprite({0, 0, 50}, 1);                      // farthest, but a higher order: last
    AddMesh(Mesh::Box(), Material(), {0, 0, 30});  // opaque: first of all
    Build();
    // The glass box lies between the two order-0 sprites in depth, so it breaks up their run of
    // quads. The near sprite and the order-1 sprite are neighbours in the sorted list and share
    // the last command.
    ASSERT_EQ(queue.commands.size(), 4u);
    EXPECT_EQ(queue.commands[0].kind, DrawKind::Meshes);
    EXPECT_FALSE(queue.commands[0].transparent);
    EXPECT_EQ(queue.commands[1].kind, DrawKind::Quads);  // the far sprite
    EXPECT_EQ(queue.commands[1].count, 1);
    EXPECT_EQ(queue.commands[2].kind, DrawKind::Meshes);
    EXPECT_TRUE(queue.commands[2].transparent);
    EXPECT_EQ(queue.commands[3].kind, DrawKind::Quads);  // near sprite, then the order-1 one
    EXPECT_EQ(queue.commands[3].count, 2);
    // For quads, first counts quads; for meshes it counts instances. The two have separate arrays,
    // so commands 2 and 3 can both start at 1.
    EXPECT_EQ(queue.commands[1].first, 0);
    EXPECT_EQ(queue.commands[2].first, 1);  // the opaque box is instance 0
    EXPECT_EQ(queue.commands[3].first, 1);
    // Quads are stored in drawing order: far (z 20), near (z 0), then order 1 (z 50).
    EXPECT_FLOAT_EQ(queue.quads[0].position.z, 20.0f);
    // A quad has four vertices, so indices 0, 4 and 8 are the first corners of the three sprites.
    EXPECT_FLOAT_EQ(queue.quads[4].position.z, 0.0f);
    EXPECT_FLOAT_EQ(queue.quads[8].position.z, 50.0f);
}

TEST_F(RenderQueueTest, SpriteQuadsFollowSizePivotAndAtlasRectangle) {
    auto* s = AddSprite({1, 2, 3}, 0);
    s->size = {2.0f, 1.0f};
    s->pivot = {0.0f, 0.0f};
    s->color = {1, 0, 0, 0.5f};
    Build();
    ASSERT_EQ(queue.quadCount(), 1);
    const auto& info = engine::SpriteAtlas::Get().info(0);
    // Bottom-left at the pivot, top-right size away; v grows downward.
    EXPECT_EQ(queue.quads[0].position, glm::vec3(1, 2, 3));
    // With the pivot at the bottom left the sprite starts at its position, and the opposite corner
    // is (1 + 2, 2 + 1, 3).
    EXPECT_EQ(queue.quads[2].position, glm::vec3(3, 3, 3));
    EXPECT_EQ(queue.quads[0].uv, glm::vec2(info.u0, info.v1));
    EXPECT_EQ(queue.quads[2].uv, glm::vec2(info.u1, info.v0));
    EXPECT_EQ(queue.quads[0].rgba[0], 255);
    // Half alpha is 127.5 and must be rounded up to 128, not cut off to 127.
    EXPECT_EQ(queue.quads[0].rgba[3], 128);
    s->color.a = 0.0f;  // invisible: skipped
    Build();
    EXPECT_EQ(queue.quadCount(), 0);
}

TEST_F(RenderQueueTest, SlicedSpriteKeepsItsCornersAtAnySize) {
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get();
    const int panel = atlas.Find("panel");
    ASSERT_GE(panel, 0);
    const auto& info = atlas.info(panel);
    auto* s = AddSprite({0, 0, 0}, 0);
    s->sprite = panel;
    s->size = {6.0f, 2.0f};
    s->sliceBorder = 0.5f;
    Build();
    // The border cuts the sprite into three by three pieces, stored row by row from the bottom
    // left. Piece 4 is the middle and piece 8 the top right, so vertex 4 * 4 + 2 is the middle's
    // top right corner.
    ASSERT_EQ(queue.quadCount(), 9);
    // Bottom-left corner piece: half a unit square, over the atlas's corner of the cell.
    EXPECT_EQ(queue.quads[0].position, glm::vec3(-3, -1, 0));
    EXPECT_EQ(queue.quads[2].position, glm::vec3(-2.5f, -0.5f, 0));
    EXPECT_EQ(queue.quads[0].uv, glm::vec2(info.u0, info.v1));
    // The atlas border is a fraction of the cell, so the corner's texture area does not depend on
    // sliceBorder or on the sprite's size.
    EXPECT_NEAR(queue.quads[2].uv.x, info.u0 + info.border * (info.u1 - info.u0), 1e-6f);
    // The middle piece stretches between the borders; the top-right corner ends at the size.
    EXPECT_EQ(queue.quads[4 * 4 + 0].position, glm::vec3(-2.5f, -0.5f, 0));
    EXPECT_EQ(queue.quads[4 * 4 + 2].position, glm::vec3(2.5f, 0.5f, 0));
    EXPECT_EQ(queue.quads[8 * 4 + 2].position, glm::vec3(3, 1, 0));
    EXPECT_EQ(queue.quads[8 * 4 + 2].uv, glm::vec2(info.u1, info.v0));
    EXPECT_EQ(queue.commands.size(), 1u) << "one draw for all nine";

    s->size = {0.6f, 2.0f};  // narrower than two borders: the corners shrink to fit
    Build();
    // A width of 0.6 leaves only 0.3 for each border instead of 0.5. The height is reduced along
    // with it, so the corner stays square and runs from (-0.3, -1) to (0, -0.7).
    EXPECT_EQ(queue.quads[2].position, glm::vec3(0.0f, -0.7f, 0));
    s->sliceBorder = 0.0f;  // unsliced: one stretched quad
    Build();
    EXPECT_EQ(queue.quadCount(), 1);
}

TEST_F(RenderQueueTest, ParticlesFaceTheCamera) {
    auto* ps = engine::CreateGameObject("Dust")->AddComponent<engine::ParticleSystem>();
    ps->startSpeed = {0, 0};
    ps->startSize = {0.5f, 0.5f};
    ps->bursts = {{0.0f, 3}};
    // The burst needs a step before there are particles to collect, since Build emits none. The
    // camera is turned only afterwards, so the quads have to follow its rotation at build time.
    runtime.Step();
    camera->transform()->SetEulerAngles({0, 90, 0});  // now looking along +x
    Build();
    ASSERT_EQ(queue.quadCount(), 3);
    // Corners spread across the camera's right (now -z) and up, none along its view axis.
    glm::vec3 a = queue.quads[0].position, c = queue.quads[2].position;
    EXPECT_NEAR(a.x, c.x, 1e-5f);
    // The absolute value is needed because the camera's right is now -z, which makes the
    // difference from left to right negative.
    EXPECT_NEAR(std::abs(c.z - a.z), 0.5f, 1e-5f);
    EXPECT_NEAR(c.y - a.y, 0.5f, 1e-5f);
}

TEST(UiQuadsTest, CarryCornersTextureModeAndRange) {
    engine::UiDrawList list(2);
    list[0].corners[0] = {10, 20};
    list[0].corners[1] = {30, 20};
    list[0].corners[2] = {30, 40};
    list[0].corners[3] = {10, 40};
    list[0].color = {0, 1, 0, 0.5f};
    list[1].texture = engine::UiTexture::Font;
    list[1].sdfPixelRange = 6.0f;
    list[1].uvMin = {0.25f, 0.5f};
    list[1].uvMax = {0.5f, 0.75f};
    std::vector<engine::QuadVertex> out;
    engine::AppendUiQuads(list, out);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[2].position, glm::vec3(30, 40, 0));
    EXPECT_EQ(out[0].mode, float(engine::QuadMode::Solid));
    EXPECT_EQ(out[0].rgba[1], 255);
    EXPECT_EQ(out[0].rgba[3], 128);
    EXPECT_EQ(out[4].mode, float(engine::QuadMode::FontSdf));
    EXPECT_EQ(out[4].sdfPixelRange, 6.0f);
    // The v coordinate grows downward in the texture, so the bottom corners take uvMax.y = 0.75
    // and the top corners uvMin.y = 0.5. Vertex 4 is the bottom left of the second quad and vertex
    // 6 its top right.
    EXPECT_EQ(out[4].uv, glm::vec2(0.25f, 0.75f));  // bottom-left takes the lower edge
    EXPECT_EQ(out[6].uv, glm::vec2(0.5f, 0.5f));
}

}  // namespace
