/*
 * Plays levels by queueing touch presses and records how they ended. Tick drives it: it waits out
 * a cooldown after a press, reads the game state, opens or closes the record of the current level,
 * and hands over to the move choice during play or to the end screen's buttons after a win or
 * loss. A press is only queued, so its effect shows in the state that a later Tick reads. Finished
 * records gather in one list, which decides when the run is done and feeds the reports.
 */
#include "app/autoplay/autoplayer.h"

#include <unistd.h>
#include <algorithm>

#include <cctype>
#include <cstdio>
#include <string_view>

#include "app/autoplay/tap_points.h"
#include "game/model/built_in_player.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/platform/records/json.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/messenger_internal.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"
#include "game/rules/level_manager.h"

namespace app {

namespace {

constexpr int kFramesAfterPress = 12;  // 0.2 s for a press to show its effect
// At 60 frames a second this is 3600 frames, one minute with nothing to press. Ticks spent in the
// cooldown or waiting for a move to be allowed are not counted.
constexpr int kFramesBeforeGivingUp = 60 * 60;

// Whether `name` holds `part`, ignoring case.
bool NameHas(std::string_view name, std::string_view part) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::search(name.begin(), name.end(), part.begin(), part.end(), [&](char a, char b) {
               return lower(a) == lower(b);
           }) != name.end();
}

// The active, enabled T the scene's search would find, kept while it stays so.
template <class T>
T* Held(engine::Ref<T>& held) {
    // A null, inactive or disabled one is looked up again; with no active scene the result is
    // null, so callers must check it.
    if (T* t = held.get(); t && t->isActiveAndEnabled()) return t;
    engine::Scene* scene = engine::Scene::Active();
    held = scene ? scene->FindObjectOfType<T>() : nullptr;
    return held.get();
}

long ResidentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0, resident = 0;
    int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    // The second field of statm counts resident pages, so with 4096-byte pages 25000 of them give
    // 25000 * 4 = 100000 kB. A short read gives 0.
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

// `out` is kept by reference and must outlive the player. With `levels` at 0 Done() holds from the
// start and Tick does nothing.
Autoplayer::Autoplayer(int levels, std::ostream& out) : levels_(levels), out_(out) {}

// Queues the down and the up together, so a tap is complete within one tick. The next 12 ticks
// then only count down, and the 13th looks at the game again.
void Autoplayer::Press(glm::vec2 at) {
    engine::PointerEvents::Push({engine::PointerPhase::Down, at, 0, engine::PointerSource::Touch});
    engine::PointerEvents::Push({engine::PointerPhase::Up, at, 0, engine::PointerSource::Touch});
    cooldownFrames_ = kFramesAfterPress;
    idleFrames_ = 0;
}

// The first button a tap reaches whose object's name holds one of `parts`; with no parts,
// any button a tap reaches. The screens are walked once per tick.
std::optional<glm::vec2> Autoplayer::ButtonPoint(std::initializer_list<const char*> parts) {
    // The list holds raw pointers, so Tick clears the flag before it looks at the game again and
    // none is used in a later tick.
    if (!buttonsWalked_) {
        buttons_ = ScreenButtons(/*lastChildFirst=*/true);
        buttonsWalked_ = true;
    }
    for (engine::Button* button : buttons_) {
        const std::string& name = button->gameObject()->name();
        bool named = parts.size() == 0 || std::any_of(parts.begin(), parts.end(), [&](const char* p) {
                         return NameHas(name, p);
                     });
        if (!named) continue;
        // A matching button that is covered or not interactable gives no point, and the search
        // goes on to the next one.
        if (auto point = TapPointOf(button)) return point;
    }
    return std::nullopt;
}

void Autoplayer::Tick() {
    if (Done()) return;
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    buttonsWalked_ = false;
    game::GameManager& manager = game::GameManager::instance();
    game::LevelManager* levels = Held(levelManager_);
    game::Tower* tower = levels ? levels->CurrentTower.get() : nullptr;
    switch (manager.GameState()) {
        case game::GameState::Gameplay: {
            // A restart passes through the lose state within one call: a new tower mid-level.
            if (current_ && tower != tower_) FinishLevel(false);
            if (Done() || !tower) return;
            if (!current_) {
                current_ = AutoplayLevel{};
                current_->numberShown = std::max(0, manager.Progress.Level) + 1;
                if (levels->CurrentLevelSO) current_->name = levels->CurrentLevelSO->name;
                if (levels->CurrentLevelSO)
                    current_->variant = game::DiceGameplayTypeNames().Name(
                        levels->CurrentLevelSO->DiceGameplayType);
                current_->busListeners = game::MessengerInternal::ListenerCount();
                // Whenever PlayMove runs, tower_ is the level's current tower: a changed one has
                // closed the record above, and a new record takes it here. PlayMove and
                // AllowedBlocks rely on that to follow the pointer.
                tower_ = tower;
                blocksBefore_ = tower->GetCurrentNumberOfBlocks();
            }
            // Moves are counted from the tower and not from the presses: a drop from 30 blocks to
            // 28 adds 2, and a press that removes nothing adds 0. A rise leaves the baseline as it
            // was.
            if (int now = tower->GetCurrentNumberOfBlocks(); now < blocksBefore_) {
                current_->moves += blocksBefore_ - now;
                blocksBefore_ = now;
            }
            PlayMove();
            break;
        }
        case game::GameState::GameOverWin:
        case game::GameState::GameOverLose:
            if (current_) {
                // Blocks may have gone since the last tick in play, so the remaining drop is added
                // before the record closes. The tower is compared first because another one's
                // count says nothing about this level.
                if (tower && tower == tower_ && tower->GetCurrentNumberOfBlocks() < blocksBefore_)
                    current_->moves += blocksBefore_ - tower->GetCurrentNumberOfBlocks();
                FinishLevel(manager.GameState() == game::GameState::GameOverWin);
            }
            if (!Done()) PressScreenButton();
            break;
        default:
            break;
    }
}

// Passing true and then false splits the blocks the dice allow into two lists with none in both.
// The list is empty while the tower, the dice or its level is missing.
std::vector<game::Block*> Autoplayer::AllowedBlocks(bool safe) {
    std::vector<game::Block*> chosen;
    game::GameplayManager* flow = Held(gameplayManager_);
    game::GameplayDice* dice = flow ? flow->gameplayDice.get() : nullptr;
    const game::Tower* tower = tower_;
    if (!dice || !tower || !dice->currentLevelSO) return chosen;
    // Highest floor first: taking from the top lowers the tower towards the chest's unlock.
    for (int f = tower->floorCount() - 1; f >= 0; --f) {
        game::Floor* floor = tower->floor(f);
        auto safeOnes = floor->GetBlockPossibleToSafelyRemove();
        for (game::Block* b : floor->Blocks()) {
            if (!dice->DiceAllow(b)) continue;
            bool isSafe =
                safeOnes && std::find(safeOnes->begin(), safeOnes->end(), b) != safeOnes->end();
            if (isSafe == safe) chosen.push_back(b);
        }
    }
    return chosen;
}

// Tries one thing after another and stops at the first press, so the order is the priority: what
// covers the tower, then the model's move, then the scan.
void Autoplayer::PlayMove() {
    game::GameManager& manager = game::GameManager::instance();
    // A rule card over the level: read, and closed.
    if (auto at = ButtonPoint({"RuleCard"})) return Press(*at);
    // A settings panel over the level covers the tower: closed.
    if (auto at = ButtonPoint({"SettingsClose"})) return Press(*at);
    // The restart's question, which only this player's own restart below opens: yes.
    if (auto at = ButtonPoint({"RestartYes"})) return Press(*at);
    game::GameplayManager* flow = Held(gameplayManager_);
    // The wait for a move to be allowed ends the tick here, before idleFrames_ grows, so a long
    // settling is not taken for being stuck.
    if (!flow || !flow->MayStartMove()) return;
    game::Treasure* chest = tower_ ? tower_->treasure.get() : nullptr;
    // The built-in player's choice on the model; the presses below only carry it out, and the
    // scan after them is for a choice no press can reach.
    if (const game::Match* match = flow->match()) {
        const game::PlayerMove move = game::ChooseMove(*match, manager.Progress.coins);
        switch (move.kind) {
            case game::PlayerMove::Kind::Pull:
                if (game::Block* b = tower_ ? tower_->BlockById(move.block) : nullptr)
                    if (auto at = TapPointOf(b->gameObject())) return Press(*at);
                break;
            case game::PlayerMove::Kind::Chest:
                if (chest)
                    if (auto at = TapPointOf(chest->gameObject())) return Press(*at);
                break;
            case game::PlayerMove::Kind::ReThrow:
                if (auto at = ButtonPoint({"reroll", "rethrow", "re-throw"})) return Press(*at);
                break;
            case game::PlayerMove::Kind::GiveUp:
                // The press opens a question that a later tick answers through "RestartYes" above.
                // That one must be tried first, since its name also holds "restart".
                if (auto at = ButtonPoint({"restart"})) return Press(*at);
                break;
        }
    }
    const bool chestOpen = chest && chest->isTreasureClickable;

    std::vector<game::Block*> safe = AllowedBlocks(true);
    // Digging on pays more (every block, and a lower chest), unless no safe move is left.
    if (chestOpen && safe.empty())
        if (auto at = TapPointOf(chest->gameObject())) return Press(*at);
    for (game::Block* b : safe)
        if (auto at = TapPointOf(b->gameObject())) return Press(*at);
    if (chestOpen)
        if (auto at = TapPointOf(chest->gameObject())) return Press(*at);
    // Stuck: a paid re-throw when affordable, else a restart.
    if (manager.Progress.coins >= game::GameplayConfiguration::instance().RerollCoinsCost)
        if (auto at = ButtonPoint({"reroll", "rethrow", "re-throw"})) return Press(*at);
    if (auto at = ButtonPoint({"restart"})) return Press(*at);
    // No way out on screen: a careful player still has to move.
    for (game::Block* b : AllowedBlocks(false))
        if (auto at = TapPointOf(b->gameObject())) return Press(*at);
    if (++idleFrames_ > kFramesBeforeGivingUp) {
        FinishLevel(false);
        // Lowering levels_ to the number of finished levels makes Done() true: with 10 wanted and
        // the third one stuck, there are 3 results and levels_ becomes 3.
        levels_ = static_cast<int>(results_.size());  // nothing more can be played
    }
}

// The words carry no order of preference: the first reachable button in the walk whose name holds
// one of them is pressed, so between "Continue" and "Retry" the screen's tree decides.
void Autoplayer::PressScreenButton() {
    if (auto at = ButtonPoint({"SettingsClose"})) return Press(*at);
    // The lose screen's button is its RestartButton.
    if (auto at = ButtonPoint({"next", "continue", "claim", "retry", "again", "play", "restart"}))
        return Press(*at);
    if (auto at = ButtonPoint({})) return Press(*at);
    if (++idleFrames_ > kFramesBeforeGivingUp) levels_ = static_cast<int>(results_.size());
}

// Closes the record, whichever way the level ended, and clears what belonged to it, so the next
// tick in play with a tower opens a new one. With no record open it does nothing, so one level is
// not stored twice.
void Autoplayer::FinishLevel(bool won) {
    if (!current_) return;
    current_->won = won;
    current_->coins = game::GameManager::instance().Progress.coins;
    current_->residentKb = ResidentKb();
    out_ << "level " << current_->numberShown << " (" << current_->variant
         << "): " << (won ? "won" : "lost") << " in " << current_->moves << " moves\n";
    results_.push_back(*current_);
    current_.reset();
    tower_ = nullptr;
    blocksBefore_ = -1;
}

std::string Autoplayer::Summary() const {
    int won = static_cast<int>(std::count_if(results_.begin(), results_.end(),
                                             [](const AutoplayLevel& l) { return l.won; }));
    int played = static_cast<int>(results_.size());
    return "summary: " + std::to_string(played) + " levels, " + std::to_string(won) + " won, " +
           std::to_string(played - won) + " lost";
}

std::string Autoplayer::ReportJson() const {
    engine::Json report;
    // Set before the loop so that a run with no finished level still reports an empty list.
    report["levels"] = engine::Json::array();
    int won = 0;
    for (const AutoplayLevel& l : results_) {
        won += l.won ? 1 : 0;
        report["levels"].push_back({{"level", l.numberShown},
                                    {"variant", l.variant},
                                    {"name", l.name},
                                    {"result", l.won ? "won" : "lost"},
                                    {"moves", l.moves},
                                    {"coins", l.coins},
                                    {"bus_listeners", l.busListeners},
                                    {"resident_kb", l.residentKb}});
    }
    report["played"] = results_.size();
    report["won"] = won;
    report["lost"] = static_cast<int>(results_.size()) - won;
    return report.dump(2) + "\n";
}

}  // namespace app
