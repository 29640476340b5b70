/*
 * Walks the scene's UI nodes in the order CollectUiNodes gives them and has the live images,
 * labels and emitters on each append their quads, faded by the node's group alpha.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void BuildUiDrawList(const Scene& scene, int displayWidth, int displayHeight, UiDrawList& out) {
    out.clear();
    static thread_local std::vector<UiNode> nodes;  // reused: no allocation once warm
    CollectUiNodes(scene, displayWidth, displayHeight, nodes);
    for (const UiNode& node : nodes) {
        if (node.group.alpha <= 0.0f) continue;
        for (const auto& c : node.object->components()) {
            if (!c->enabled() || c->IsDestroying()) continue;
            if (const auto* image = c->As<UiImage>())
                image->AppendQuads(node.frame, node.group.alpha, out);
            else if (const auto* label = c->As<Label>())
                label->AppendQuads(node.frame, node.group.alpha, out);
            else if (const auto* emitter = c->As<UiParticleEmitter>())
                emitter->AppendQuads(node.frame, node.group.alpha, out);
        }
    }
    // Clearing keeps the capacity for this thread's next call but drops the object pointers, which
    // could dangle once the scene changes.
    nodes.clear();
}

}  // namespace engine
