// Mesh: triangles with positions, normals and texture coordinates, on the CPU, plus the GPU copy
// the renderer makes on first draw (and again after MarkChanged). Meshes are shared between
// renderers through shared_ptr; the primitives below come from a cache, so every block using
// Box(0.1f) shares one mesh and the renderer draws them together.
// Winding: front faces run counter-clockwise as the camera sees them (x right, y up, +z ahead).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/gpu_slot.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};  // v grows downward, as image rows do
};

class Mesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    // Call after editing vertices or indices: bounds are recomputed and the GPU copy refreshed.
    void MarkChanged();
    uint64_t version() const { return version_; }
    glm::vec3 boundsMin() const { return bounds_min_; }
    glm::vec3 boundsMax() const { return bounds_max_; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Turns every triangle so that its front agrees with its vertices' normals.
    void OrientTrianglesToNormals();

    // Box centred on the origin with rounded edges of radius `bevel` (0 for sharp edges), in
    // 2 × bevelSegments facets per edge. One segment looks round for bevels of a few pixels
    // and keeps a software rasteriser's vertex work low; larger bevels want more.
    static std::shared_ptr<const Mesh> Box(float bevel = 0.0f);
    static std::shared_ptr<const Mesh> Box(glm::vec3 size, float bevel, int bevelSegments = 1);
    // Unit square in the xy plane facing -z (towards a camera that looks along +z).
    static std::shared_ptr<const Mesh> Quad();
    // Unit square in the xz plane facing +y.
    static std::shared_ptr<const Mesh> Plane();
    // Cylinder of diameter 1 and height 1 along y, centred on the origin, with caps.
    static std::shared_ptr<const Mesh> Cylinder(int segments = 24);
    // Sphere of diameter 1.
    static std::shared_ptr<const Mesh> Sphere(int segments = 16);

    gpu::MeshSlot& gpu() const { return gpu_; }

  private:
    uint64_t version_ = 1;
    glm::vec3 bounds_min_{0.0f}, bounds_max_{0.0f};
    mutable gpu::MeshSlot gpu_;
};

}  // namespace engine
