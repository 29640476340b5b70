// Builds the UI's draw list: the quads of the scene's canvases, in drawing order, for the
// renderer to draw on top of the 3D cameras. The quad types are the renderer's
// (engine/render/ui_draw_list.h); the UI fills them and the renderer never looks back at the UI.
#pragma once

#include "engine/render/ui_draw_list.h"

namespace engine {

class Scene;

// Replaces `out` with the quads of every active canvas of `scene` on a display of this size:
// canvases in ascending sorting order, parents before children, so later quads lie on top.
void BuildUiDrawList(const Scene& scene, int displayWidth, int displayHeight, UiDrawList& out);

}  // namespace engine
