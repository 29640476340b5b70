// MapScreen: the level map, on the root of the Map screen (opened from the HUD and the win
// card). It lists every level in order, the repeated ones past the last shipped level too,
// numbered as the HUD numbers them: each with its rule set's mark, stars and best coins, the
// current level highlighted and the later ones locked. A row's few objects are reused as the
// list scrolls (engine::ScrollView); it opens at the current level. A tap on a won level
// replays it (the current level stays), on the current level plays it; the map then closes.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "game/gui/map_row.h"

namespace engine {
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

class MapScreen : public engine::Component {
  public:
    // Bound by the template.
    engine::Ref<engine::ScrollView> list;
    engine::Ref<engine::RectTransform> rowsParent;
    engine::Ref<engine::Label> coinsText, starsText, dailyText;
    // Designer values ("mapScreen": {...}).
    float rowPitch = 190.0f;  // canvas units from one row's top to the next's
    int rowCount = 10;        // rows made, enough to cover the list and one more
    int lockedAhead = 3;      // locked levels listed past the current one, beyond the shipped
    // Keys of the string tables.
    std::string classicMark, rerollMark, doubleCodingMark;  // a row's rule set
    std::string starsFormat;  // {stars} won of {all}
    std::string dailyFormat;  // {streak}: days in a row the daily was played
    glm::vec4 plateColor{0.91f, 0.88f, 0.83f, 1.0f};   // a row's plate: a won level
    glm::vec4 currentColor{0.56f, 0.84f, 0.66f, 1.0f}; // the current level
    glm::vec4 lockedColor{0.54f, 0.58f, 0.65f, 1.0f};  // a locked one
    static constexpr auto fields = std::tuple{
        engine::Field{"rowPitch", &MapScreen::rowPitch, engine::Float{.min = 40.0f, .max = 600.0f},
                      "canvas units from one row's top to the next's"},
        engine::Field{"rowCount", &MapScreen::rowCount, engine::Int{2, 40},
                      "row objects made and reused as the list scrolls (more than fit the list)"},
        engine::Field{"lockedAhead", &MapScreen::lockedAhead, engine::Int{0, 50},
                      "locked levels listed past the current one, beyond the shipped list"},
        engine::Field{"classicMark", &MapScreen::classicMark, engine::TextKey{},
                      "a Classic level's rule mark"},
        engine::Field{"rerollMark", &MapScreen::rerollMark, engine::TextKey{},
                      "a Reroll level's rule mark"},
        engine::Field{"doubleCodingMark", &MapScreen::doubleCodingMark, engine::TextKey{},
                      "a DoubleCoding level's rule mark"},
        engine::Field{"starsFormat", &MapScreen::starsFormat, engine::TextKey{},
                      "the header's stars: {stars} won of {all}"},
        engine::Field{"dailyFormat", &MapScreen::dailyFormat, engine::TextKey{},
                      "under the daily button: {streak} days in a row"},
        engine::Field{"plateColor", &MapScreen::plateColor,
                      "a won level's row"},
        engine::Field{"currentColor", &MapScreen::currentColor,
                      "the current level's row"},
        engine::Field{"lockedColor", &MapScreen::lockedColor,
                      "a locked level's row"},
    };

    // The levels listed: [first, first + count), 0-based.
    int64_t FirstListed() const { return first_; }
    int64_t ListedCount() const { return count_; }
    // What the map shows for 0-based level `level`.
    MapRowView ViewOf(int64_t level) const;
    // Scrolls so that `level` stands in the middle of the list.
    void CentreOn(int64_t level);
    // A row was tapped: replay or play that level, and close.
    void Choose(int64_t level);
    // The level of the day's button.
    void PlayDaily();
    // Takes the map off the screen (its back button).
    void Close();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Layout();
    float ListHeight() const;

    std::vector<engine::Ref<MapRow>> rows_;
    int64_t first_ = 0;
    int64_t count_ = 0;
    float laidOutAt_ = 0.0f;
    bool laidOut_ = false;
};

}  // namespace game
