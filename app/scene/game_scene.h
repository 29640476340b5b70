// The game's scene assembly, what an editor's scene file would hold: the objects and
// components every run starts with. Called once per Runtime, before its first frame; the
// configuration assets must be loadable (Configuration::LoadAll).
#pragma once

#include "engine/time/runtime.h"

namespace app {

void BuildGameScene(engine::Runtime& runtime);

}  // namespace app
