// The UI as drawn: every active element of every active root canvas, canvases in ascending
// sorting order, parents before children, siblings in order, each with its frame and the
// combined state of its canvas groups. Drawing walks the list forwards, tap routing walks it
// backwards (top-most first). Rebuilt on each use; the pointers live for the current call.
#pragma once

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class GameObject;
class Scene;

struct UiNode {
    GameObject* object = nullptr;
    UiFrame frame;
    GroupState group;  // canvas groups on the object and everything above it
};

// Replaces `out` with the UI of `scene` on a display of this size.
void CollectUiNodes(const Scene& scene, int displayWidth, int displayHeight,
                    std::vector<UiNode>& out);

}  // namespace engine
