// MapRow: one row of the level map, on the root of the MapRow template. The map screen makes
// a handful and shows a level in each as the list scrolls; the row only shows what it is told.
// Its button is named MapLevel<N> (N as the HUD numbers the level) while it shows level N.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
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
    std::string mark;   // the rule set's mark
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
    // Designer values ("mapRow": {...}).
    glm::vec4 plateColor{0.91f, 0.88f, 0.83f, 1.0f};
    glm::vec4 currentColor{0.18f, 0.68f, 0.37f, 1.0f};
    glm::vec4 lockedColor{0.45f, 0.49f, 0.58f, 1.0f};
    glm::vec4 starOnColor{1.0f, 0.78f, 0.24f, 1.0f};
    glm::vec4 starOffColor{0.0f, 0.0f, 0.0f, 0.18f};
    std::string bestFormat = "best {coins}";
    static constexpr auto fields = std::tuple{
        engine::Field{"plateColor", &MapRow::plateColor},
        engine::Field{"currentColor", &MapRow::currentColor},
        engine::Field{"lockedColor", &MapRow::lockedColor},
        engine::Field{"starOnColor", &MapRow::starOnColor},
        engine::Field{"starOffColor", &MapRow::starOffColor},
        engine::Field{"bestFormat", &MapRow::bestFormat},
    };

    void Show(const MapRowView& view);
    const MapRowView& shown() const { return shown_; }

  private:
    MapRowView shown_;
};

}  // namespace game
