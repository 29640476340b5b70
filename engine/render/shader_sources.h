// GLSL ES 3.00 sources of the renderer's two programs. The mesh program draws instanced meshes
// (unlit, lit and two-tone); the quad program draws sprites, particles and the UI, with
// signed-distance edges, in one call whatever mix of atlases they use.
#pragma once

namespace engine::shaders {

// Attribute locations shared by the sources and the vertex setup. The instance attributes
// are vec4s at kModel0 and up, in MeshInstance's order.
enum MeshAttribute { kPosition = 0, kNormal = 1, kUv = 2, kModel0 = 3, kInstanceVec4s = 9 };
enum QuadAttribute { kQuadPosition = 0, kQuadUv = 1, kQuadColor = 2, kQuadParams = 3 };

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::shaders
