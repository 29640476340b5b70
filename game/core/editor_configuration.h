// EditorConfiguration: a placeholder kind with no fields (Editor.json), kept so that every
// configuration kind has its asset; nothing reads it.
#pragma once

#include "game/core/configuration.h"

namespace game {

class EditorConfiguration : public ConfigurationKind<EditorConfiguration> {
  public:
    static constexpr std::tuple<> fields{};
    static constexpr const char* kAssetName = "Editor";
};

}  // namespace game
