/*
 * Keeps a material's colours as a short list of name and value pairs, searched from the front.
 * Setting a colour overwrites the matching entry or appends one, so each name appears once and a
 * lookup can stop at its first match.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(ShaderKind shader) : shader_(shader) {
    colors_.emplace_back(kBaseColor, glm::vec4(1.0f));
    // Only construction adds this default; a material switched to TwoTone later reads transparent
    // black until its shadow colour is set.
    if (shader == ShaderKind::TwoTone)
        colors_.emplace_back(kShadowColor, glm::vec4(0.55f, 0.55f, 0.65f, 1.0f));
}

Material Material::TwoTone(glm::vec4 litColor, glm::vec4 shadowColor) {
    Material m(ShaderKind::TwoTone);
    m.SetColor(kBaseColor, litColor);
    m.SetColor(kShadowColor, shadowColor);
    return m;
}

void Material::SetColor(const std::string& name, glm::vec4 color) {
    for (auto& [n, c] : colors_)
        if (n == name) {
            c = color;
            return;
        }
    colors_.emplace_back(name, color);
}

glm::vec4 Material::GetColor(const std::string& name) const {
    for (const auto& [n, c] : colors_)
        if (n == name) return c;
    return glm::vec4(0.0f);
}

bool Material::HasColor(const std::string& name) const {
    for (const auto& [n, c] : colors_)
        if (n == name) return true;
    return false;
}

}  // namespace engine
