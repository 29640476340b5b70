/*
 * Numbers the GL contexts and queues the names of released slots for deletion. A slot's names
 * count only while its generation equals the live one.
 */
#include "engine/render/gpu_slot.h"

namespace engine::gpu {

namespace {
uint32_t live_generation = 0;
uint32_t last_generation = 0;
}  // namespace

uint32_t CurrentGeneration() {
    return live_generation;
}

uint32_t BeginGeneration() {
    // Names still queued belong to an earlier context; in the new one the same numbers could
    // denote other objects.
    PendingDeletes().clear();
    // The counter outlives EndGeneration: after generation 1 ends the next is 2, so slots stamped
    // 1 stay stale.
    live_generation = ++last_generation;
    return live_generation;
}

void EndGeneration() {
    PendingDeletes().clear();
    live_generation = 0;
}

std::vector<PendingDelete>& PendingDeletes() {
    // Never freed: resources in static caches may release their slots during exit.
    static auto* pending = new std::vector<PendingDelete>();
    return *pending;
}

void DeferDelete(NameKind kind, uint32_t name, uint32_t generation) {
    if (name != 0 && generation != 0 && generation == live_generation)
        PendingDeletes().push_back({kind, name});
}

void MeshSlot::Release() {
    DeferDelete(NameKind::VertexArray, vao, generation);
    DeferDelete(NameKind::Buffer, vbo, generation);
    DeferDelete(NameKind::Buffer, ibo, generation);
    generation = 0;
    vao = vbo = ibo = 0;
    version = 0;
    indexCount = 0;
}

void TextureSlot::Release() {
    DeferDelete(NameKind::Texture, texture, generation);
    generation = 0;
    texture = 0;
    version = 0;
}

}  // namespace engine::gpu
