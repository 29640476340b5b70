#include "game/core/assets_configuration.h"

#include "engine/render/sprite_atlas.h"

namespace game {

namespace {

const engine::EnumNames<engine::ShaderKind>& ShaderNames() {
    static const engine::EnumNames<engine::ShaderKind> names{
        {{engine::ShaderKind::Lit, "Lit"},
         {engine::ShaderKind::TwoTone, "TwoTone"},
         {engine::ShaderKind::Unlit, "Unlit"}}};
    return names;
}

// The stored parts of a block material.
struct MaterialParts {
    engine::ShaderKind shader = engine::ShaderKind::TwoTone;
    glm::vec4 base{1.0f};
    glm::vec4 shadow{1.0f};

    static MaterialParts Of(const engine::Material& m) {
        return {m.shader(), m.GetColor(engine::Material::kBaseColor),
                m.GetColor(engine::Material::kShadowColor)};
    }
    static constexpr auto fields = std::tuple{
        engine::Field{"shader", &MaterialParts::shader, engine::Enum{&ShaderNames},
                      "the shader the material draws with"},
        engine::Field{"_BaseColor", &MaterialParts::base, "lit colour"},
        engine::Field{"_SColor", &MaterialParts::shadow, "shaded colour"},
    };
};

}  // namespace

void BlockMaterial::Read(const engine::Json& v, engine::Material& out, const engine::FieldPlace& at,
                         const std::string& key) const {
    MaterialParts parts;
    engine::Nested<MaterialParts>{}.Read(v, parts, at, key);
    out = engine::Material(parts.shader);
    out.SetColor(engine::Material::kBaseColor, parts.base);
    out.SetColor(engine::Material::kShadowColor, parts.shadow);
}

engine::Json BlockMaterial::Write(const engine::Material& material) const {
    return engine::WriteFields(MaterialParts::Of(material));
}

bool BlockMaterial::Equal(const engine::Material& a, const engine::Material& b) const {
    return engine::FieldsEqual(MaterialParts::Of(a), MaterialParts::Of(b));
}

void SpriteName::Check(const std::string& name, const engine::FieldPlace& at,
                       const std::string& key) const {
    if (engine::SpriteAtlas::Get().Find(name) < 0) at.Fail(key, "no sprite named \"" + name + "\"");
}

void AssetsConfiguration::CheckCovers(const LevelSO& level) const {
    std::string path = (ConfigurationFolder() / (std::string(kAssetName) + ".json")).string();
    auto need = [&](const char* table, size_t have, int needed, const char* what) {
        if (static_cast<int>(have) < needed)
            throw engine::AssetError(path, table,
                                     "level " + level.name + " deals " + std::to_string(needed) +
                                         " " + what + " but the table has " + std::to_string(have) +
                                         " entries");
    };
    need("NormalBlockSO", NormalBlockSO.size(), level.numberOfColors, "colours");
    need("GrayedBlockSO", GrayedBlockSO.size(), level.numberOfColors, "colours");
    need("AllBlockMaterialData", AllBlockMaterialData.size(), level.numberOfColors, "colours");
    need("AllBlockShapeData", AllBlockShapeData.size(), level.numberOfShapes, "shapes");
}

}  // namespace game
