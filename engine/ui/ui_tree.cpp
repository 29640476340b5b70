/*
 * Flattens the visible UI of one scene into a list of nodes, each with its layout frame and
 * inherited group state. Root canvases are picked from the registry and sorted, then each tree is
 * walked depth first, so a parent precedes its children. Frames and group states pass down by
 * value, so siblings don't affect each other.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/math/stable_sort_pointers.h"
#include "engine/render/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Lower orders come first: 5, 0, 0 becomes 0, 0, 5, with the two zeros kept in registry order by
// the stable sort.
struct BySortingOrder {
    bool operator()(const Canvas* a, const Canvas* b) const {
        return a->sortingOrder < b->sortingOrder;
    }
};

// Expects the object's own frame and group to be worked out already; it computes them only for
// children.
void Walk(GameObject* object, const UiFrame& frame, const GroupState& group,
          std::vector<UiNode>& out) {
    out.push_back({object, frame, group});
    for (Transform* child : object->transform()->children()) {
        GameObject* go = child->gameObject();
        // Skips the whole subtree, not just this node.
        if (!go->activeSelf() || go->IsDestroying()) continue;
        const auto* rt = go->GetComponent<RectTransform>();
        // Without an enabled RectTransform the child takes its parent's frame unchanged.
        const UiFrame child_frame = rt && rt->enabled() ? rt->LayoutIn(frame) : frame;
        GroupState child_group = group;
        for (const auto& c : go->components())
            if (auto* g = c->As<CanvasGroup>())
                child_group = child_group.Apply(g);
        Walk(go, child_frame, child_group, out);
    }
}

}  // namespace

void CollectUiNodes(const Scene& scene, int displayWidth, int displayHeight,
                    std::vector<UiNode>& out) {
    out.clear();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : ComponentRegistry<Canvas>::All()) {
        GameObject* go = canvas->gameObject();
        // The registry isn't limited to one scene, so canvases of others are dropped here.
        if (go->scene() != &scene || !canvas->isActiveAndEnabled()) continue;
        // A canvas nested in another is no root; the walk of its root reaches it, and starting
        // from it too would list its nodes twice.
        if (Canvas::RootOf(go) == canvas && canvas->IsVisible(displayWidth, displayHeight))
            roots.push_back(canvas);
    }
    StableSortPointers<BySortingOrder>(roots);
    for (Canvas* canvas : roots)
        Walk(canvas->gameObject(), canvas->RootFrame(displayWidth, displayHeight),
             GroupState::Of(canvas->gameObject()), out);
}

}  // namespace engine
