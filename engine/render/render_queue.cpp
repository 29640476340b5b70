/*
 * Flattens what one camera shows of a scene into instance and quad arrays, plus draw commands that
 * each cover a contiguous run of one array. Opaque meshes come first, sorted so that equal draw
 * state is adjacent; transparent meshes, sprites and particle systems follow in one shared order.
 * Batching looks only at the last command, so the order of appending decides both the picture and
 * the number of draws. A new command records the array's current size as its start, so it must be
 * made before its data is appended. UI quads are converted separately, without commands.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <tuple>

#include "engine/math/stable_sort_pointers.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Adding half before the truncating cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5,
// stored as 255.
void ToBytes(glm::vec4 c, uint8_t out[4]) {
    glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(b[i]);
}

// The registries are looked up by type alone, so components of other scenes are turned away here.
// A layer outside 0 to 31 is never shown, and testing that first keeps the shift in range.
bool Shows(const Camera& camera, const Scene& scene, const Component& c) {
    const GameObject* go = c.gameObject();
    if (go->scene() != &scene || !c.isActiveAndEnabled()) return false;
    int layer = go->layer();
    return layer >= 0 && layer < 32 && (camera.cullingMask >> layer) & 1u;
}

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a scale of (2,
// 1, 1) halves a normal's x. The results are not unit length.
MeshInstance InstanceOf(const MeshRenderer& r, const glm::mat4& model) {
    MeshInstance i;
    i.model = model;
    glm::mat3 linear(i.model);
    // A flattened object (zero scale) keeps the plain normals instead of dividing by zero.
    glm::mat3 normals = std::abs(glm::determinant(linear)) > 1e-12f
                            ? glm::transpose(glm::inverse(linear))
                            : glm::mat3(1.0f);
    i.normal0 = glm::vec4(normals[0], 0.0f);
    i.normal1 = glm::vec4(normals[1], 0.0f);
    i.normal2 = glm::vec4(normals[2], 0.0f);
    i.color = r.material.color();
    // Without a two-tone shader and its own shadow colour, the shadow colour equals the main one.
    i.shadowColor =
        r.material.shader() == ShaderKind::TwoTone && r.material.HasColor(Material::kShadowColor)
            ? r.material.GetColor(Material::kShadowColor)
            : i.color;
    return i;
}

// Appends one quad from its four world corners (bottom-left first, counter-clockwise).
void PushQuad(std::vector<QuadVertex>& out, const glm::vec3 corners[4], glm::vec2 uvMin,
              glm::vec2 uvMax, glm::vec4 color, QuadMode mode, float range) {
    // v grows downward: the bottom edge takes uvMax.y.
    const glm::vec2 uvs[4] = {
        {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    for (int k = 0; k < 4; ++k) {
        QuadVertex v;
        v.position = corners[k];
        v.uv = uvs[k];
        ToBytes(color, v.rgba);
        v.sdfPixelRange = range;
        v.mode = static_cast<float>(mode);
        out.push_back(v);
    }
}

// One entry in the shared transparent order. One of the three pointers is set and tells what to
// draw; sequence numbers entries across all kinds to settle ties.
struct Blended {
    int order;
    float depth;
    int sequence;
    const MeshRenderer* mesh = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
};

// The open quad command, or a new one starting at the next quad; call before pushing it.
DrawCommand& QuadCommand(RenderQueue& out) {
    // Only the last command can grow. A mesh command in between ends the run, which keeps quads
    // and meshes in their blending order.
    if (out.commands.empty() || out.commands.back().kind != DrawKind::Quads) {
        DrawCommand c;
        c.kind = DrawKind::Quads;
        c.transparent = true;
        c.first = out.quadCount();
        out.commands.push_back(c);
    }
    return out.commands.back();
}

// A mesh to draw with its world matrix, worked out once per queue: sorting and filling the
// instance data would otherwise walk the object's parents again for every comparison.
struct Placed {
    const MeshRenderer* r;
    glm::mat4 model;
    bool mirrored;
};

// What a draw call can share: shader, mesh, texture and winding.
struct ByDrawGroup {
    // Colour is left out because it travels with each instance. Mesh and texture compare by
    // address, so the order of the groups carries no meaning; only adjacency matters.
    static auto Key(const Placed& p) {
        return std::make_tuple(static_cast<int>(p.r->material.shader()), p.r->mesh.get(),
                               p.r->material.texture().get(), p.mirrored);
    }
    bool operator()(const Placed* a, const Placed* b) const { return Key(*a) < Key(*b); }
};

// A negative determinant means an odd number of flipped axes, such as scale (-1, 1, 1). That
// reverses the triangles' winding, so mirrored and plain copies cannot share a draw.
Placed Place(const MeshRenderer& r) {
    glm::mat4 model = r.transform()->localToWorldMatrix();
    return {&r, model, glm::determinant(glm::mat3(model)) < 0.0f};
}

// Extends the last command when all its state matches, else starts one. Three neighbours with
// equal state become one command over three instances; a sprite sorted between two of them splits
// it.
void AddMeshInstance(RenderQueue& out, const Placed& placed, bool transparent) {
    const MeshRenderer& r = *placed.r;
    const Texture* texture = r.material.texture().get();
    ShaderKind shader = r.material.shader();
    bool mirrored = placed.mirrored;
    bool joins = !out.commands.empty();
    if (joins) {
        const DrawCommand& last = out.commands.back();
        // These tests must cover every piece of state the new command stores below, or an instance
        // would be drawn with another's state. State added here also belongs in ByDrawGroup's key,
        // or opaque batches break up.
        joins = last.kind == DrawKind::Meshes && last.mesh == r.mesh.get() &&
                last.shader == shader && last.texture == texture &&
                last.transparent == transparent && last.mirrored == mirrored;
    }
    if (!joins) {
        DrawCommand c;
        c.kind = DrawKind::Meshes;
        c.mesh = r.mesh.get();
        c.shader = shader;
        c.texture = texture;
        c.transparent = transparent;
        c.mirrored = mirrored;
        c.first = static_cast<int>(out.instances.size());
        out.commands.push_back(c);
    }
    out.instances.push_back(InstanceOf(r, placed.model));
    out.commands.back().count += 1;
}

// The sprite id must be valid for the atlas; BuildRenderQueue checks it before queueing.
void AddSprite(RenderQueue& out, const SpriteRenderer& s, const SpriteAtlas& atlas) {
    const SpriteInfo& info = atlas.info(s.sprite);
    glm::mat4 model = s.transform()->localToWorldMatrix();
    // The pivot is a fraction of the size, placed at the object's origin: size (2, 1) with pivot
    // (0.5, 0) spans (-1, 0) to (1, 1).
    glm::vec2 lo = -s.pivot * s.size, hi = (1.0f - s.pivot) * s.size;
    // Soft sprites hold coverage, not distance: drawn with a range of one pixel.
    const float range = info.soft ? 1.0f : 0.0f;
    auto push = [&](glm::vec2 a, glm::vec2 b, glm::vec2 uvMin, glm::vec2 uvMax) {
        const glm::vec2 local[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        glm::vec3 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = glm::vec3(model * glm::vec4(local[k], 0.0f, 1.0f));
        QuadCommand(out).count += 1;
        PushQuad(out.quads, corners, uvMin, uvMax, s.color, QuadMode::SpriteSdf, range);
    };
    // Capped at half of each side so that opposite corners meet instead of overlapping: a border
    // of 0.3 on a sprite 0.4 wide becomes 0.2, leaving the middle column no width.
    const float border =
        std::min({s.sliceBorder, 0.5f * std::abs(s.size.x), 0.5f * std::abs(s.size.y)});
    if (info.border <= 0.0f || border <= 0.0f) {
        push(lo, hi, {info.u0, info.v0}, {info.u1, info.v1});
        return;
    }
    // Nine pieces: the corners keep their shape, the edges and the middle stretch.
    const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
    const float ys[4] = {lo.y, lo.y + border, hi.y - border, hi.y};
    // The atlas border is a fraction of the sprite's own rectangle: 0.25 of a u range from 0.5 to
    // 0.7 is 0.05.
    const float du = info.border * (info.u1 - info.u0), dv = info.border * (info.v1 - info.v0);
    const float us[4] = {info.u0, info.u0 + du, info.u1 - du, info.u1};
    const float vs[4] = {info.v1, info.v1 - dv, info.v0 + dv, info.v0};  // bottom to top
    // Rows climb while v falls, so a piece's smaller v is that of its upper edge, vs[row + 1].
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            push({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1]},
                 {us[col + 1], vs[row]});
}

void AddParticles(RenderQueue& out, const ParticleSystem& system, const SpriteAtlas* atlas,
                  glm::vec3 right, glm::vec3 up) {
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    QuadMode mode = QuadMode::SoftDot;
    float range = 0.0f;
    // Without an atlas or a valid id, the particles stay soft dots over the full 0 to 1 square.
    if (atlas && system.sprite >= 0 && system.sprite < atlas->count()) {
        const SpriteInfo& info = atlas->info(system.sprite);
        uvMin = {info.u0, info.v0};
        uvMax = {info.u1, info.v1};
        mode = QuadMode::SpriteSdf;
        range = info.soft ? 1.0f : 0.0f;
    }
    // Particles go out in the system's own order; only the system as a whole is sorted by depth.
    for (const Particle& p : system.particles()) {
        // Half extents along the camera's axes, so each quad spans p.size and lies parallel to the
        // view plane.
        glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        QuadCommand(out).count += 1;
        PushQuad(out.quads, corners, uvMin, uvMax, p.color, mode, range);
    }
}

}  // namespace

// Clearing vectors keeps their capacity, so a reused queue seldom allocates.
void RenderQueue::Clear() {
    instances.clear();
    quads.clear();
    commands.clear();
}

void BuildRenderQueue(const Scene& scene, const Camera& camera, const SpriteAtlas* atlas,
                      RenderQueue& out) {
    out.Clear();
    const Transform* view = camera.transform();
    glm::vec3 eye = view->position();
    glm::vec3 forward = glm::normalize(view->forward());
    // A broken transform (NaN) must not break the sort's ordering.
    auto depthOf = [&](const Component& c) {
        // Distance along the view direction from the object's origin, not straight-line distance;
        // it is negative behind the camera.
        float d = glm::dot(c.transform()->position() - eye, forward);
        return std::isfinite(d) ? d : 0.0f;
    };

    // Opaque meshes, grouped by what a draw call can share.
    std::vector<Placed> opaque;
    std::vector<Blended> blended;
    int sequence = 0;
    for (const MeshRenderer* r : ComponentRegistry<MeshRenderer>::All()) {
        if (!r->mesh || r->mesh->indices.empty() || !Shows(camera, scene, *r)) continue;
        if (r->material.transparent)
            blended.push_back({r->sortingOrder, depthOf(*r), sequence++, r});
        else
            opaque.push_back(Place(*r));
    }
    std::vector<const Placed*> grouped;
    grouped.reserve(opaque.size());
    // Pointers are taken only once `opaque` is complete, since growing it would move the elements.
    for (const Placed& p : opaque) grouped.push_back(&p);
    StableSortPointers<ByDrawGroup>(grouped);
    for (const Placed* p : grouped) AddMeshInstance(out, *p, false);

    // Blended items: sorting order first, then far to near.
    if (atlas)
        for (const SpriteRenderer* s : ComponentRegistry<SpriteRenderer>::All())
            if (s->sprite >= 0 && s->sprite < atlas->count() && s->color.a > 0.0f &&
                Shows(camera, scene, *s)) {
                Blended b{s->sortingOrder, depthOf(*s), sequence++};
                b.sprite = s;
                blended.push_back(b);
            }
    // Unlike sprites, particle systems are queued even without an atlas.
    for (const ParticleSystem* p : ComponentRegistry<ParticleSystem>::All())
        if (p->particleCount() > 0 && Shows(camera, scene, *p)) {
            Blended b{p->sortingOrder, depthOf(*p), sequence++};
            b.particles = p;
            blended.push_back(b);
        }
    // std::sort is not stable, so sequence makes ties repeatable. Order 0 at depth 9 draws first,
    // then order 0 at depth 3, then order 1 at depth 20, however far away that is.
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    glm::vec3 right = view->right(), up = view->up();
    for (const Blended& b : blended) {
        // Transparent meshes get their matrix only now, as sorting needed just their depth.
        if (b.mesh) AddMeshInstance(out, Place(*b.mesh), true);
        // The atlas cannot be null here: sprites are queued only when there is one.
        if (b.sprite) AddSprite(out, *b.sprite, *atlas);
        if (b.particles) AddParticles(out, *b.particles, atlas, right, up);
    }
}

// Appends after whatever `out` holds, four vertices per quad, in list order. Corners keep their x
// and y with z set to 0, and must follow PushQuad's order for the texture to sit upright. A
// texture other than Sprites or Font gives a solid quad.
void AppendUiQuads(const UiDrawList& list, std::vector<QuadVertex>& out) {
    out.reserve(out.size() + list.size() * 4);
    for (const UiQuad& q : list) {
        QuadMode mode = q.texture == UiTexture::Sprites ? QuadMode::SpriteSdf
                        : q.texture == UiTexture::Font  ? QuadMode::FontSdf
                                                        : QuadMode::Solid;
        const glm::vec3 corners[4] = {glm::vec3(q.corners[0], 0.0f), glm::vec3(q.corners[1], 0.0f),
                                      glm::vec3(q.corners[2], 0.0f), glm::vec3(q.corners[3], 0.0f)};
        PushQuad(out, corners, q.uvMin, q.uvMax, q.color, mode, q.sdfPixelRange);
    }
}

}  // namespace engine
