// MapRow: one row of the level map, on the root of the MapRow template. The map screen makes
// a handful and shows a level in each as the list scrolls; the row only shows what it is told.
// Its button is named MapLevel<N> (N as the HUD numbers the level) while it shows level N.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace game {

// What a row shows about one level.
struct MapRowView {
    int64_t level = 0;  // 0-based
    std::string mark;   // the string tables' key of the rule set's mark
    int stars = 0;
    int bestCoins = 0;
    bool current = false;
    bool locked = false;
};

class MapRow : public engine::Component {
  public:
    // Bound by the template.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> plate;
    engine::Ref<engine::Label> numberText, markText, bestText;
    std::array<engine::Ref<engine::UiImage>, 3> starImages;
    engine::Ref<engine::GameObject> lockGO;
    // The plate's colours, given by the map; the stars' are Rewards.json's.
    glm::vec4 plateColor{1.0f}, currentColor{1.0f}, lockedColor{1.0f};

    void Show(const MapRowView& view);
    const MapRowView& shown() const { return shown_; }

    // Once its nodes are bound: keeps the Best label's key for the rows it shows.
    void Bound();

  private:
    MapRowView shown_;
    std::string bestKey_;  // the Best label's key, its "{coins}" mark filled per row
};

}  // namespace game
