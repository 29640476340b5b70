/*
 * Shows a long list of levels with a small pool of reused rows. Awake works out the listed range
 * (first_ and count_) and makes the rows, Start sets the scroll limits and jumps to a level, and
 * Update calls Layout when the scroll position has moved. Layout gives each row its level, filled
 * in by ViewOf. Row taps go to Choose and the daily level to PlayDaily, and both end by closing
 * the screen through the screen manager.
 */
#include "game/gui/map_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/core/daily_level.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/rewards_configuration.h"
#include "game/gui/gui_manager.h"
#include "game/model/play_out.h"

namespace game {

namespace {

// Past this many levels the map lists only the latest ones: a float scroll position stays
// exact to well under a pixel there.
constexpr int64_t kMostListed = 20000;

}  // namespace

void MapScreen::Awake() {
    const PlayerProgress& progress = GameManager::instance().Progress;
    const int64_t shipped =
        static_cast<int64_t>(LevelsConfiguration::instance().AllLevels.size());
    const int64_t current = std::max<int64_t>(0, progress.Level);
    // Locked rows are added only once the player has reached the last shipped level. With 50
    // shipped and lockedAhead 3, current 10 gives 50 rows, while current 49 gives max(50, 49 + 1 +
    // 3) = 53.
    const int64_t last = std::max(shipped, current + 1 + (current + 1 >= shipped ? lockedAhead : 0));
    // A list ending at 25003 starts at level 5003. Since last is at least current + 1, count_ is
    // never below 1, which the clamp in CentreOn relies on.
    first_ = std::max<int64_t>(0, last - kMostListed);
    count_ = last - first_;

    if (engine::RectTransform* parent = rowsParent.get())
        for (int i = 0; i < rowCount && i < count_; ++i) {
            engine::GameObject* go = engine::Templates::Instantiate("MapRow", parent->transform());
            MapRow* row = go ? go->GetComponent<MapRow>() : nullptr;
            if (!row) continue;
            row->plateColor = plateColor;
            row->currentColor = currentColor;
            row->lockedColor = lockedColor;
            rows_.push_back(row);
            if (engine::Button* b = row->button.get())
                b->onClick.AddListener([this, r = engine::Ref<MapRow>(row)] {
                    // The level is read at the moment of the tap, because the same row shows other
                    // levels after a scroll.
                    if (r) Choose(r->shown().level);
                });
        }

    int stars = 0;
    for (int s : progress.levelStars) stars += s;
    if (engine::Label* l = starsText.get())
        l->SetKey(starsFormat, {{"stars", stars}, {"all", 3 * shipped}});
    if (engine::Label* l = coinsText.get()) l->SetNumber(progress.coins);
    if (engine::Label* l = dailyText.get()) {
        // The streak still counts when dailyDay is today or yesterday: on day 100, 99 keeps it and
        // 98 shows 0.
        const bool running = progress.dailyDay >= LocalDayNumber() - 1;
        l->SetKey(dailyFormat, {{"streak", running ? progress.dailyStreak : 0}});
    }
}

void MapScreen::Start() {
    CentreOn(GameManager::instance().Mode() == PlayMode::Replay
                 ? GameManager::instance().PlayedLevel()
                 : GameManager::instance().Progress.Level);
}

// Falls back to six rows' height when the list has no rect or is not on a canvas, so the scroll
// limits can still be computed.
float MapScreen::ListHeight() const {
    const engine::ScrollView* view = list.get();
    const engine::RectTransform* rect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return rowPitch * 6.0f;
    bool onCanvas = false;
    const engine::UiFrame frame =
        rect->ComputeFrame(engine::Screen::width(), engine::Screen::height(), &onCanvas);
    if (!onCanvas) return rowPitch * 6.0f;
    return frame.rectSize.y;
}

void MapScreen::CentreOn(int64_t level) {
    engine::ScrollView* view = list.get();
    if (!view) return;
    const float height = ListHeight();
    view->minPosition = 0.0f;
    // A list shorter than its view gets a maximum of 0 and cannot scroll.
    view->maxPosition = std::max(0.0f, static_cast<float>(count_) * rowPitch - height);
    const float row = static_cast<float>(std::clamp<int64_t>(level - first_, 0, count_ - 1));
    // Puts the middle of the row at the middle of the view. With a pitch of 100, a height of 600
    // and row 10, the position is 1000 - 250 = 750, and Layout then places that row at y = 750 -
    // 1000 = -250.
    view->JumpTo(row * rowPitch - 0.5f * (height - rowPitch));
    Layout();
}

void MapScreen::Update() {
    const engine::ScrollView* view = list.get();
    if (view && view->position != laidOutAt_) Layout();
}

MapRowView MapScreen::ViewOf(int64_t level) const {
    const PlayerProgress& progress = GameManager::instance().Progress;
    MapRowView v;
    v.level = level;
    v.stars = progress.StarsOf(level);
    v.bestCoins = progress.BestCoinsOf(level);
    v.current = level == progress.Level;
    v.locked = level > progress.Level;
    // Level numbers are 64-bit here but the lookup takes an int, so the value is capped before the
    // cast. When no level comes back, the mark stays empty and the row shows none.
    const LevelSOPtr so = LevelsConfiguration::instance().GetReapitingLevel(
        static_cast<int>(std::min<int64_t>(level, INT32_MAX)));
    if (so)
        switch (so->DiceGameplayType) {
            case DiceGameplayType::Classic:
                v.mark = classicMark;
                break;
            case DiceGameplayType::Reroll:
                v.mark = rerollMark;
                break;
            case DiceGameplayType::DoubleCoding:
                v.mark = doubleCodingMark;
                break;
        }
    return v;
}

void MapScreen::Layout() {
    const engine::ScrollView* view = list.get();
    const float position = view ? view->position : 0.0f;
    laidOutAt_ = position;
    const int64_t top = static_cast<int64_t>(std::floor(position / rowPitch));
    for (size_t i = 0; i < rows_.size(); ++i) {
        MapRow* row = rows_[i].get();
        if (!row) continue;
        // Row slot i shows the level whose place in the list is congruent to i: a row that
        // scrolls off one end comes back at the other.
        const int64_t n = static_cast<int64_t>(rows_.size());
        // The second remainder is needed because % keeps the sign of a negative left side. With 8
        // rows and top 10, slot 0 gives -10 % 8 = -2, then 6, so index 16; slot 2 gives 0, so
        // index 10. Together the slots cover 10 to 17.
        int64_t index = top + ((static_cast<int64_t>(i) - top) % n + n) % n;
        // Scrolling past either end yields indices outside the list; those rows are hidden.
        const bool shown = index >= 0 && index < count_;
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        const int64_t level = first_ + index;
        // Labels are rewritten only when the row's level changes. The first pass fills every
        // visible row regardless, since a new row already claims level 0 without having shown it.
        if (!laidOut_ || row->shown().level != level) row->Show(ViewOf(level));
        if (auto* rect = row->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = position - static_cast<float>(index) * rowPitch;
    }
    laidOut_ = true;
}

void MapScreen::Choose(int64_t level) {
    GameManager& manager = GameManager::instance();
    // Tapping the level already in play just closes the map and keeps the game going. In Daily
    // mode an equal number does not count as the same level.
    const bool playingIt = manager.GameState() == GameState::Gameplay &&
                           manager.Mode() != PlayMode::Daily && manager.PlayedLevel() == level;
    // When the game manager refuses the level, the map stays open.
    if (!playingIt && !manager.PlayLevel(level)) return;
    Close();
}

void MapScreen::Close() {
    GUIManager::instance().RemoveGUIScreen(GUIScreenType::Map);
}

// The daily level is built anew from today's local day number and the current rule values on each
// call, then handed to the game manager.
void MapScreen::PlayDaily() {
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    auto level = std::make_shared<LevelSO>(CheckedDailyLevel(
        LocalDayNumber(), RewardsConfiguration::instance().DailyLevel,
        {config.WinStateBlocksOnBoard, config.BlockRemovedCoins, config.RerollCoinsCost}));
    GameManager::instance().PlayDaily(std::move(level));
    Close();
}

}  // namespace game
