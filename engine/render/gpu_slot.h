// GPU copies of CPU resources (meshes, textures): a slot records the GL names made for one
// resource and the context generation they belong to. Slots are filled lazily by the renderer;
// freeing a slot queues its names for deletion, which the renderer carries out while its
// context is current. A new context (a new generation) makes old names stale: they are then
// neither used nor deleted, and the resource is uploaded again. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::gpu {

// Generation of the live GL context; 0 when there is none.
uint32_t CurrentGeneration();
// A renderer made its context current and starts using it (returns the new generation).
uint32_t BeginGeneration();
// The renderer is done with its context: every handle made so far turns stale.
void EndGeneration();

enum class NameKind { Buffer, VertexArray, Texture };
struct PendingDelete {
    NameKind kind;
    uint32_t name;
};
// Names freed in the live generation, waiting for the renderer to delete them.
std::vector<PendingDelete>& PendingDeletes();
void DeferDelete(NameKind kind, uint32_t name, uint32_t generation);

// Copying a resource copies its data, never its GL names.
struct MeshSlot {
    uint32_t generation = 0;
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;  // mesh version the buffers hold
    int indexCount = 0;

    MeshSlot() = default;
    MeshSlot(const MeshSlot&) {}
    MeshSlot& operator=(const MeshSlot&) { return *this; }
    ~MeshSlot() { Release(); }
    bool Valid() const { return generation != 0 && generation == CurrentGeneration(); }
    void Release();
    // Drops stale names without deleting them (their context is gone).
    void Forget() { generation = 0, vao = vbo = ibo = 0, version = 0, indexCount = 0; }
};

struct TextureSlot {
    uint32_t generation = 0;
    uint32_t texture = 0;
    uint64_t version = 0;

    TextureSlot() = default;
    TextureSlot(const TextureSlot&) {}
    TextureSlot& operator=(const TextureSlot&) { return *this; }
    ~TextureSlot() { Release(); }
    bool Valid() const { return generation != 0 && generation == CurrentGeneration(); }
    void Release();
    // Drops stale names without deleting them (their context is gone).
    void Forget() { generation = 0, texture = 0, version = 0; }
};

}  // namespace engine::gpu
