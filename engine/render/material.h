// Material: how a mesh's surface looks — a shader kind, named colour properties and a texture
// slot. A plain value: a MeshRenderer owns its copy, so changing one block's colours leaves the
// others alone, and renderers that differ only in colours are still drawn together.
//   Lit:     "_BaseColor" × texture, lit by the sun and the ambient colour.
//   TwoTone: "_BaseColor" where the sun shines, "_SColor" in shadow, blended by the light term.
//   Unlit:   "_BaseColor" × texture.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind { Lit, TwoTone, Unlit };

class Material {
  public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kShadowColor = "_SColor";

    explicit Material(ShaderKind shader = ShaderKind::Lit);
    // The block look: lit colour and shadow colour.
    static Material TwoTone(glm::vec4 litColor, glm::vec4 shadowColor);

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    void SetColor(const std::string& name, glm::vec4 color);
    // The named colour, or transparent black when the material has no such property.
    glm::vec4 GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const;
    // "_BaseColor".
    glm::vec4 color() const { return GetColor(kBaseColor); }
    void SetColor(glm::vec4 color) { SetColor(kBaseColor, color); }

    // Multiplies the base colour; null samples as white.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

    // Transparent surfaces are blended by alpha and drawn after the opaque ones, far to near.
    bool transparent = false;

  private:
    ShaderKind shader_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
