// Autoplayer: a built-in player that acts only through pointer events at display points, as a
// person would: it waits for the throw to settle, presses a block the dice allow (a removal
// that keeps the tower standing first), presses the unlocked chest when digging on would risk
// the tower, buys a re-throw when stuck and it can pay, restarts when stuck otherwise, and
// presses the win and lose screens' buttons. Call Tick before every frame of its runtime.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/object.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {
class Block;
class Tower;
class GameplayDice;
class GameplayManager;
class LevelManager;
}  // namespace game

namespace app {

struct AutoplayLevel {
    int numberShown = 0;  // Level + 1
    std::string variant;
    std::string name;  // the level asset's name
    bool won = false;
    int moves = 0;
    int coins = 0;  // the coin balance when the level ended
    // For soak runs: the bus's subscriptions when the level began, and the process's resident
    // memory when it ended (kB; 0 where the system does not tell).
    size_t busListeners = 0;
    long residentKb = 0;
};

class Autoplayer {
  public:
    // Stops after `levels` finished levels; prints one line per level to `out`.
    Autoplayer(int levels, std::ostream& out);

    // Looks at the game and queues at most one press for the coming frame.
    void Tick();
    bool Done() const { return static_cast<int>(results_.size()) >= levels_; }
    const std::vector<AutoplayLevel>& results() const { return results_; }

    // "summary: <played> levels, <won> won, <lost> lost"
    std::string Summary() const;
    // The same as JSON: {"levels": [...], "played", "won", "lost"}.
    std::string ReportJson() const;

  private:
    void Press(glm::vec2 at);
    void PlayMove();
    void PressScreenButton();
    void FinishLevel(bool won);
    std::vector<game::Block*> AllowedBlocks(bool safe);
    std::optional<glm::vec2> ButtonPoint(std::initializer_list<const char*> parts);

    int levels_;
    std::ostream& out_;
    std::vector<AutoplayLevel> results_;
    std::optional<AutoplayLevel> current_;
    const game::Tower* tower_ = nullptr;  // identity only, to tell one level's tower from the next
    int blocksBefore_ = -1;
    int cooldownFrames_ = 0;  // frames to let a press take effect before the next one
    int idleFrames_ = 0;      // frames in play with nothing to press
    // Held between frames rather than searched for on each.
    engine::Ref<game::LevelManager> levelManager_;
    engine::Ref<game::GameplayManager> gameplayManager_;
    // This tick's screen buttons, walked at its first ButtonPoint.
    std::vector<engine::Button*> buttons_;
    bool buttonsWalked_ = false;
};

}  // namespace app
