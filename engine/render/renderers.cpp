// Registration of the drawable components with the renderer's lists.
#include "engine/render/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// Removes again even if OnDisable already did, so the registry keeps no pointer to a destroyed
// component.
MeshRenderer::~MeshRenderer() {
    ComponentRegistry<MeshRenderer>::Remove(this);
}
void MeshRenderer::OnEnable() {
    ComponentRegistry<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    ComponentRegistry<MeshRenderer>::Remove(this);
}

// Same rule as for meshes: being listed is what lets the renderer find the component.
SpriteRenderer::~SpriteRenderer() {
    ComponentRegistry<SpriteRenderer>::Remove(this);
}
void SpriteRenderer::OnEnable() {
    ComponentRegistry<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    ComponentRegistry<SpriteRenderer>::Remove(this);
}

// Resolves the name once and stores the result; changing the string later has no effect.
void SpriteRenderer::SetSprite(const std::string& name) {
    sprite = SpriteAtlas::Get().Find(name);
}

}  // namespace engine
