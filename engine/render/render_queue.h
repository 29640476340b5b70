// RenderQueue: what one camera draws in one frame, built on the CPU from the scene's enabled
// renderers before any GL call: per-instance data for the meshes, vertices of the sprite and
// particle quads, and the ordered list of draw commands (opaque mesh groups, then the blended
// items in sorting order, far to near). The Renderer owns one and refills it for each camera.
// Pointers in the commands are valid for the frame only.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Camera;
class Scene;
class SpriteAtlas;

// One drawn mesh: its world matrix, the matrix for its normals (the inverse transpose, worked
// out here once rather than per vertex; columns in xyz) and the material's two colours
// (144 bytes on the GPU).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 normal0{1, 0, 0, 0}, normal1{0, 1, 0, 0}, normal2{0, 0, 1, 0};
    glm::vec4 color{1.0f};
    glm::vec4 shadowColor{1.0f};
};

// How a quad's fragments are shaded.
enum class QuadMode : uint8_t { Solid = 0, SpriteSdf = 1, FontSdf = 2, SoftDot = 3 };

// One corner of a quad (32 bytes on the GPU). Four per quad: bottom-left, bottom-right,
// top-right, top-left.
struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    uint8_t rgba[4] = {255, 255, 255, 255};
    float sdfPixelRange = 0.0f;  // 0: worked out from the screen-space slope of the field
    float mode = 0.0f;           // a QuadMode
};

enum class DrawKind { Meshes, Quads };

struct DrawCommand {
    DrawKind kind = DrawKind::Meshes;
    const Mesh* mesh = nullptr;  // Meshes
    ShaderKind shader = ShaderKind::Lit;
    const Texture* texture = nullptr;  // null: white
    bool transparent = false;
    bool mirrored = false;  // Meshes: a negative-determinant transform turns the winding over
    int first = 0;          // first instance (Meshes) or quad (Quads)
    int count = 0;
};

struct RenderQueue {
    std::vector<MeshInstance> instances;
    std::vector<QuadVertex> quads;  // four vertices per quad
    std::vector<DrawCommand> commands;

    void Clear();
    int quadCount() const { return static_cast<int>(quads.size() / 4); }
};

// Fills `out` with what `camera` shows of `scene`. Sprites are skipped when `atlas` is null.
void BuildRenderQueue(const Scene& scene, const Camera& camera, const SpriteAtlas* atlas,
                      RenderQueue& out);

// Appends the UI's quads to `out` (pixel coordinates, origin at the bottom left).
void AppendUiQuads(const UiDrawList& list, std::vector<QuadVertex>& out);

}  // namespace engine
