// Picture tests: small fixture scenes rendered offscreen and compared with the stored PNGs
// (tests/data/pictures, refreshed by scripts/refresh-pictures.sh), plus direct pixel checks of
// what a picture alone would not pin down (which camera wins, what a mask hides).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/scene/view_setup.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_picture.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {

using engine::Camera;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using testing_support::CheckAgainstStored;
using testing_support::PixelAt;

// The fixed pixel positions in the tests below, such as (64, 97) and (96, 32), assume this size,
// and so do the stored pictures. Changing it means working out the positions again and refreshing
// the pictures.
constexpr int kSize = 128;

// Aims the camera by a left-handed look rotation with +y as up. The target must differ from the
// position and must not lie straight above or below it, since the direction could then not be
// normalised or would be parallel to up.
Camera* AddCamera(engine::Scene& scene, glm::vec3 position, glm::vec3 target,
                  glm::vec4 background = {0.1f, 0.1f, 0.12f, 1.0f}) {
    auto* go = scene.CreateGameObject("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->backgroundColor = background;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(glm::quatLookAtLH(glm::normalize(target - position), {0, 1, 0}));
    return camera;
}

// The vector is the way the light travels, not the way towards the sun. It must be neither zero
// nor exactly vertical, for the same reason as the camera's direction.
void AddSun(engine::Scene& scene, glm::vec3 travel) {
    auto* go = scene.CreateGameObject("Sun");
    go->AddComponent<engine::DirectionalLight>();
    go->transform()->SetRotation(glm::quatLookAtLH(glm::normalize(travel), {0, 1, 0}));
}

// The layer is an index, while a camera's cullingMask holds one bit per layer: layer 3 is seen
// through 1u << 3. The material is taken by value, so a caller finishes its colour, texture and
// transparency before the call. The returned renderer lets the caller scale, turn or destroy the
// object.
MeshRenderer* AddMesh(engine::Scene& scene, std::shared_ptr<const Mesh> mesh, Material material,
                      glm::vec3 position, int layer = 0) {
    auto* go = scene.CreateGameObject("Mesh");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

using testing_support::Near;

TEST(Pictures, LitBoxShowsLitAndShadowColours) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    AddCamera(scene, {-2.2f, 1.8f, -2.6f}, {0, 0, 0});
    // Lights the top and the left face as the camera sees them; the right face is in shadow.
    AddSun(scene, {0.6f, -0.75f, -0.15f});
    const glm::vec4 lit(0.95f, 0.55f, 0.15f, 1.0f), shadow(0.35f, 0.2f, 0.45f, 1.0f);
    AddMesh(scene, Mesh::Box(0.12f), Material::TwoTone(lit, shadow), {0, 0, 0});

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("lit_box", frame), "");
    // The left face (-x) takes the lit colour, the right face (-z) the shadow colour.
    Camera* camera = Camera::main();
    glm::vec2 screen(kSize, kSize);
    // Both points lie on faces of the unit box, slightly off the centre. The screen point counts y
    // from the bottom, as PixelAt does, so it can be used directly once cut to whole pixels.
    glm::vec3 left = camera->WorldToScreenPoint({-0.5f, 0.0f, 0.1f}, screen);
    glm::vec3 right = camera->WorldToScreenPoint({0.1f, 0.0f, -0.5f}, screen);
    EXPECT_TRUE(Near(PixelAt(frame, int(left.x), int(left.y)), lit));
    EXPECT_TRUE(Near(PixelAt(frame, int(right.x), int(right.y)), shadow));
    // A pixel close to the corner misses the box and must still show the camera's background.
    EXPECT_TRUE(Near(PixelAt(frame, 2, 2), {0.1f, 0.1f, 0.12f, 1.0f}));
}

TEST(Pictures, PrimitivesLitUnlitAndBlended) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    AddCamera(scene, {0, 2.5f, -6}, {0, 0.3f, 0}, {0.85f, 0.88f, 0.9f, 1});
    AddSun(scene, {0.5f, -0.8f, 0.3f});
    Material red;
    red.SetColor({0.85f, 0.2f, 0.2f, 1});
    AddMesh(scene, Mesh::Sphere(24), red, {-1.1f, 0.5f, 0});
    Material green;
    green.SetColor({0.2f, 0.7f, 0.3f, 1});
    AddMesh(scene, Mesh::Cylinder(24), green, {1.1f, 0.5f, 0});
    Material ground(engine::ShaderKind::Unlit);
    ground.SetColor({0.3f, 0.3f, 0.35f, 1});
    AddMesh(scene, Mesh::Plane(), ground, {0, 0, 0})->transform()->SetLocalScale({6, 1, 6});
    Material glass(engine::ShaderKind::Unlit);
    glass.SetColor({0.2f, 0.4f, 1.0f, 0.5f});
    // Alpha 0.5 goes with this flag: it puts the box among the blended items, which are drawn
    // after the opaque ones, so the ground is already there to blend with.
    glass.transparent = true;
    AddMesh(scene, Mesh::Box(0.05f), glass, {0, 0.5f, -1.2f});

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("primitives", frame), "");
    // The unlit ground shows its colour exactly; the glass box blends over it at half alpha.
    Camera* camera = Camera::main();
    glm::vec3 ground_px = camera->WorldToScreenPoint({2.2f, 0, -2.0f}, {kSize, kSize});
    EXPECT_TRUE(Near(PixelAt(frame, int(ground_px.x), int(ground_px.y)), {0.3f, 0.3f, 0.35f, 1}));
    // This is the middle of the glass box's near face, at z = -1.2 - 0.5. The line of sight
    // through it reaches the ground at about z = -0.6, between the sphere and the cylinder, so
    // only ground colour lies behind. The blend comes to (0.25, 0.35, 0.675).
    glm::vec3 glass_px = camera->WorldToScreenPoint({0, 0.5f, -1.7f}, {kSize, kSize});
    glm::vec4 over =
        glm::mix(glm::vec4(0.3f, 0.3f, 0.35f, 1), glm::vec4(0.2f, 0.4f, 1.0f, 1), 0.5f);
    EXPECT_TRUE(Near(PixelAt(frame, int(glass_px.x), int(glass_px.y)), over, 4));
}

TEST(Pictures, SpritesWithTintsAndParticles) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    AddCamera(scene, {0, 0, -5}, {0, 0, 0}, {0.15f, 0.15f, 0.2f, 1});
    const glm::vec4 tints[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.4f, 0.6f, 1, 0.5f}};
    const char* names[] = {"shape_circle", "shape_star", "shape_heart"};
    for (int i = 0; i < 3; ++i) {
        auto* go = scene.CreateGameObject("Sprite");
        // The centres are 0.8 apart and the sprites 1.2 wide, so neighbours overlap. Each one is
        // 0.1 nearer to the camera than the one before, which fixes the far-to-near drawing order.
        // The second starts at x = -0.8 and leaves the first one's centre at -1.0 uncovered for
        // the pixel check below.
        go->transform()->SetPosition({-1.0f + i * 0.8f, 0.4f, -0.1f * i});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(names[i]);
        ASSERT_GE(sprite->sprite, 0) << names[i];
        sprite->color = tints[i];
        sprite->size = {1.2f, 1.2f};
    }
    auto* dust = scene.CreateGameObject("Dust");
    dust->transform()->SetPosition({0, -1.0f, 0});
    auto* ps = dust->AddComponent<engine::ParticleSystem>();
    ps->bursts = {{0.0f, 12}};
    ps->coneAngle = 60.0f;
    ps->startSpeed = {0.8f, 1.6f};
    ps->startSize = {0.2f, 0.35f};
    ps->startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps->gravityModifier = 0.2f;

    // Ten frames give the dust time to spread from its emitter. The picture can only match if the
    // particles' random values repeat from run to run.
    engine::Image frame = view->Render(10);
    EXPECT_EQ(CheckAgainstStored("sprites_particles", frame), "");
    EXPECT_EQ(ps->particleCount(), 12);
    // The first sprite's centre shows its tint over the background.
    glm::vec3 centre = Camera::main()->WorldToScreenPoint({-1.0f, 0.4f, 0}, {kSize, kSize});
    EXPECT_TRUE(Near(PixelAt(frame, int(centre.x), int(centre.y)), tints[0]));
}

TEST(Pictures, UiQuadsDrawOnTopInOrder) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    AddCamera(scene, {0, 0, -5}, {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1});
    AddMesh(scene, Mesh::Box(0.1f), Material(), {0, 0, 0});
    // Corners run from bottom left to bottom right, top right and top left, in pixels with y
    // counted from the bottom. That is why the bar from 100 to 128 ends up at the top.
    auto quad = [](glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
        engine::UiQuad q;
        q.corners[0] = lo;
        q.corners[1] = {hi.x, lo.y};
        q.corners[2] = hi;
        q.corners[3] = {lo.x, hi.y};
        q.color = color;
        return q;
    };
    const engine::SpriteInfo& icon =
        engine::SpriteAtlas::Get().info(engine::SpriteAtlas::Get().Find("shape_square"));
    // The callback runs during Render, not here, and holds quad and icon by reference. Both must
    // therefore still exist whenever a frame is rendered with this source.
    view->renderer().SetUiSource([&](int w, int h, engine::UiDrawList& out) {
        EXPECT_EQ(w, kSize);
        EXPECT_EQ(h, kSize);
        out.push_back(quad({8, 8}, {120, 40}, {0.1f, 0.1f, 0.1f, 1}));    // panel
        out.push_back(quad({20, 16}, {70, 32}, {1, 0.8f, 0.2f, 0.5f}));   // half alpha
        engine::UiQuad sprite = quad({80, 12}, {104, 36}, {1, 1, 1, 1});  // 24 px icon
        sprite.texture = engine::UiTexture::Sprites;
        sprite.uvMin = {icon.u0, icon.v0};
        sprite.uvMax = {icon.u1, icon.v1};
        // The distance range is given in atlas cell pixels and has to be scaled to the 24 px the
        // icon covers on screen. A range of 8 in a 64 px cell, for example, would become 3.
        sprite.sdfPixelRange = icon.sdfRange * 24.0f / icon.cellSize;
        out.push_back(sprite);
        out.push_back(quad({0, 100}, {128, 128}, {0.9f, 0.2f, 0.4f, 1}));  // a top bar
    });
    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("ui_quads", frame), "");
    EXPECT_TRUE(Near(PixelAt(frame, 10, 10), {0.1f, 0.1f, 0.1f, 1}));
    // This pixel lies in both the panel and the half-transparent quad. The expected (0.55, 0.45,
    // 0.15) appears only if the later quad is blended over the earlier one.
    EXPECT_TRUE(Near(PixelAt(frame, 40, 24),
                     glm::mix(glm::vec4(0.1f, 0.1f, 0.1f, 1), glm::vec4(1, 0.8f, 0.2f, 1), 0.5f)));
    EXPECT_TRUE(Near(PixelAt(frame, 92, 24), {1, 1, 1, 1}));  // the icon's middle
    EXPECT_TRUE(Near(PixelAt(frame, 64, 120), {0.9f, 0.2f, 0.4f, 1}));
    // One draw call for the box, one for the whole UI.
    EXPECT_EQ(view->renderer().stats().drawCalls, 2);
}

TEST(Pictures, CamerasDrawInDepthOrderIntoTheirViewportsWithTheirMasks) {
    OPEN_OFFSCREEN_OR_SKIP(view, kSize, kSize);
    engine::Scene& scene = view->runtime().scene();
    Material red(engine::ShaderKind::Unlit), blue(engine::ShaderKind::Unlit);
    red.SetColor({1, 0, 0, 1});
    blue.SetColor({0, 0, 1, 1});
    AddMesh(scene, Mesh::Box(), red, {0, 1.5f, 0}, 0);
    AddMesh(scene, Mesh::Box(), blue, {0, 0, 0}, 3)->transform()->SetLocalScale({2, 2, 2});
    // Added first but deeper: an inset at the bottom right that shows layer 3 only.
    Camera* inset = AddCamera(scene, {0, 0, -4}, {0, 0, 0}, {0, 1, 0, 1});
    inset->depth = 5;
    // The rectangle is in fractions of the frame, from the bottom left: here x 64 to 128 and y 0
    // to 64. The inset's centre is therefore pixel (96, 32).
    inset->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    inset->cullingMask = 1u << 3;
    Camera* full = AddCamera(scene, {0, 0, -8}, {0, 0, 0}, {1, 1, 1, 1});
    // Without this mask the blue box, which stands on layer 3 at the origin, would also show in
    // the full view.
    full->cullingMask = 1u << 0;

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("cameras", frame), "");
    // At distance 8 the 40 degree view reaches 8 * tan(20) = 2.91 above its centre. The box's
    // height of 1.5 is thus 33 pixels above the middle row 64, and clear of the inset.
    EXPECT_TRUE(Near(PixelAt(frame, 64, 97), {1, 0, 0, 1}));  // the full view's red box
    EXPECT_TRUE(Near(PixelAt(frame, 10, 10), {1, 1, 1, 1}));  // its background
    EXPECT_TRUE(Near(PixelAt(frame, 96, 32), {0, 0, 1, 1}));  // the inset's blue box
    // The blue box's near face is 3 units away and fills about 92% of the inset. That leaves a
    // green rim of under 3 pixels, so this position has little room to move.
    EXPECT_TRUE(Near(PixelAt(frame, 126, 2), {0, 1, 0, 1}));  // the inset's background
    EXPECT_EQ(view->renderer().stats().cameras, 2);
}

TEST(Pictures, DestroyedRenderersAndNewContextsAreHandled) {
    // A second context in the same process re-uploads shared meshes instead of using names
    // that belonged to the first one.
    for (int round = 0; round < 2; ++round) {
        // The view is destroyed at the end of each round, so the first context is gone before the
        // second is opened. The macro also ends the whole test if no context can be made.
        OPEN_OFFSCREEN_OR_SKIP(view, 32, 32);
        engine::Scene& scene = view->runtime().scene();
        AddCamera(scene, {0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
        Material white(engine::ShaderKind::Unlit);
        auto* box = AddMesh(scene, Mesh::Box(0.1f), white, {0, 0, 0});
        engine::Image frame = view->Render();
        EXPECT_TRUE(Near(PixelAt(frame, 16, 16), {1, 1, 1, 1})) << "round " << round;
        engine::Destroy(box->gameObject());
        // The box must have left the scene by the very next frame, so that the centre falls back
        // to the black background.
        frame = view->Render();
        EXPECT_TRUE(Near(PixelAt(frame, 16, 16), {0, 0, 0, 1})) << "round " << round;
    }
}

TEST(Pictures, DefaultViewShowsTheWholeTower) {
    // A quarter of the portrait display: the game's view of a 7-floor tower of blocks in two
    // tones, with a symbol on both ends of each block and a chest on top.
    OPEN_OFFSCREEN_OR_SKIP(view, 135, 240);
    engine::Scene& scene = view->runtime().scene();
    app::AddMainCameraAndLight(scene);
    const glm::vec4 colours[3] = {
        {0.93f, 0.33f, 0.31f, 1}, {0.98f, 0.75f, 0.24f, 1}, {0.29f, 0.56f, 0.89f, 1}};
    const char* symbols[3] = {"shape_circle", "shape_triangle", "shape_star"};
    // One mesh is made outside the loops and shared by all blocks, which lets them be drawn in a
    // single instanced call. A width of 0.96 in slots one unit apart leaves a gap of 0.04 between
    // neighbours.
    auto block = Mesh::Box({0.96f, 0.96f, 2.9f}, 0.08f);
    for (int floor = 0; floor < 7; ++floor)
        for (int slot = 0; slot < 3; ++slot) {
            // Slots 0, 1, 2 become -1, 0, 1. Even floors spread them along x and odd floors along
            // z, where the blocks are also turned by 90 degrees, so the floors cross each other.
            float across = static_cast<float>(slot - 1);
            glm::vec3 at = floor % 2 == 0 ? glm::vec3(across, floor + 0.5f, 0)
                                          : glm::vec3(0, floor + 0.5f, across);
            // The same index picks the symbol below, so a colour and its symbol belong together.
            // Floor 1, slot 2 gives 3 % 3 = 0, the first of both.
            glm::vec4 c = colours[(floor + slot) % 3];
            // Only the colour part is darkened to 55% for the shadow tone; alpha is put back as 1.
            auto* r =
                AddMesh(scene, block, Material::TwoTone(c, glm::vec4(glm::vec3(c) * 0.55f, 1)), at);
            if (floor % 2 == 1) r->transform()->SetEulerAngles({0, 90, 0});
            // Half the block's length is 1.45, so the symbols sit 0.01 outside its ends and do not
            // fight with the faces for depth. As children of the block they turn with it on the
            // odd floors.
            for (float end : {-1.46f, 1.46f}) {
                auto* symbol = scene.CreateGameObject("Symbol", r->transform());
                symbol->transform()->SetLocalPosition({0, 0, end});
                auto* s = symbol->AddComponent<engine::SpriteRenderer>();
                s->SetSprite(symbols[(floor + slot) % 3]);
                s->size = {0.7f, 0.7f};
            }
        }
    // The top floor's blocks end at 6.5 + 0.48 = 6.98. The chest, 0.8 high and centred at 7.4,
    // starts at 7.0 just above them.
    AddMesh(scene, Mesh::Box({1.2f, 0.8f, 0.8f}, 0.06f),
            Material::TwoTone({0.7f, 0.45f, 0.2f, 1}, {0.4f, 0.22f, 0.1f, 1}), {0, 7.4f, 0});
    Material grass;
    grass.SetColor({0.55f, 0.72f, 0.45f, 1});
    AddMesh(scene, Mesh::Plane(), grass, {0, 0, 0})->transform()->SetLocalScale({30, 1, 30});

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("default_view_tower", frame), "");
    // One instanced call for the blocks, one each for the chest and the ground, one for the
    // symbols.
    EXPECT_EQ(view->renderer().stats().drawCalls, 4);
    // 7 floors of 3 blocks with 2 symbols each make 42 quads.
    EXPECT_EQ(view->renderer().stats().quads, 42);
}

TEST(Pictures, MaterialTexturesAreSampledAndRefreshedAfterAChange) {
    OPEN_OFFSCREEN_OR_SKIP(view, 64, 64);
    engine::Scene& scene = view->runtime().scene();
    auto* camera = AddCamera(scene, {0, 0, -1}, {0, 0, 0}, {0, 0, 0, 1});
    camera->projection = engine::CameraProjection::Orthographic;
    // This is half the visible height, so the unit quad fills the 64 x 64 frame. Each texel then
    // covers 32 x 32 pixels, and 16 and 48 are the middles of the quarters.
    camera->orthographicSize = 0.5f;
    // 2 x 2 texels, rows from the top: red, green / blue, white.
    auto texture = std::make_shared<engine::Texture>(engine::Image{
        2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
    // Without filtering each quarter keeps one flat colour instead of fading into its neighbours.
    texture->linearFilter = false;
    Material unlit(engine::ShaderKind::Unlit);
    unlit.SetTexture(texture);
    AddMesh(scene, Mesh::Quad(), unlit, {0, 0, 0});
    engine::Image frame = view->Render();
    EXPECT_TRUE(Near(PixelAt(frame, 16, 48), {1, 0, 0, 1}));  // top left
    EXPECT_TRUE(Near(PixelAt(frame, 48, 48), {0, 1, 0, 1}));  // top right
    EXPECT_TRUE(Near(PixelAt(frame, 16, 16), {0, 0, 1, 1}));  // bottom left
    EXPECT_TRUE(Near(PixelAt(frame, 48, 16), {1, 1, 1, 1}));
    // Index 1 is the green channel of the first texel, so red (255, 0, 0) becomes (255, 255, 0).
    texture->image.pixels[1] = 255;  // top left turns yellow
    // Writing straight into the pixel array leaves no sign of the change. This call is what tells
    // the renderer that the copy it uploaded for the first frame is stale.
    texture->MarkChanged();
    frame = view->Render();
    EXPECT_TRUE(Near(PixelAt(frame, 16, 48), {1, 1, 0, 1}));
}

}  // namespace
