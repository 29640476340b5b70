// MeshRenderer: draws a shared Mesh with the renderer's own Material at its object's pose.
// Shown by cameras whose culling mask holds the object's layer. Renderers with the same mesh,
// shader and texture are drawn in one instanced call whatever their colours.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    ~MeshRenderer() override;

    std::shared_ptr<const Mesh> mesh;  // null draws nothing
    Material material;
    int sortingOrder = 0;  // transparent materials: lower draws first

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
