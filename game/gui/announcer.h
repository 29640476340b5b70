// Announcer: tells a screen reader what changed, in a sentence the designer words: the dice
// thrown (their faces), a block taken (and how many are left), the level won or lost, the coin
// count after a payout or a purchase. A scene component beside the screens; it shows nothing
// and decides nothing, it only listens to the bus while active.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "game/core/block_data.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class Block;

// The sentences; "{}" stands for the value each names. Designer values (Templates/Announcements.json).
struct AnnouncementTexts {
    std::string diceThrown = "Dice thrown: {}.";
    std::string faceSeparator = ", ";
    std::string blockTaken = "Block taken, {} left.";
    std::string levelWon = "Level {} won!";
    std::string levelLost = "The tower fell. Level {} lost.";
    std::string levelStuck = "No move left. Level {} lost.";
    std::string coins = "{} coins.";
    std::vector<std::string> colorNames{"orange", "light blue", "green",
                                        "yellow", "dark blue",  "red"};
    std::vector<std::string> shapeNames{"circle", "square", "triangle",
                                        "star",   "heart",  "diamond"};
    using T = AnnouncementTexts;
    static constexpr auto fields = std::tuple{
        engine::Field{"diceThrown", &T::diceThrown},
        engine::Field{"faceSeparator", &T::faceSeparator},
        engine::Field{"blockTaken", &T::blockTaken},
        engine::Field{"levelWon", &T::levelWon},
        engine::Field{"levelLost", &T::levelLost},
        engine::Field{"levelStuck", &T::levelStuck},
        engine::Field{"coins", &T::coins},
        engine::Field{"colorNames", &T::colorNames},
        engine::Field{"shapeNames", &T::shapeNames},
    };

    // `text` with its "{}" replaced by `value`.
    static std::string Fill(const std::string& text, const std::string& value);
    // "orange circle", "green" (a colour die), "star" (a shape die).
    std::string FaceName(const BlockData& face) const;
};

class Announcer : public engine::Component {
  public:
    AnnouncementTexts texts;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnSetDices(int count, BlockDataList all, BlockDataList up);
    void OnBlockRemoved(engine::Ref<Block> block, glm::vec3 hitPoint);
    void OnGameStatePreChange(GameState newState, GameState previousState);
    void OnCoinsUpdated(bool withAnim);

    BusSubscriptions subscriptions_;
    // A loss is said a frame later, once it is clear it was no restart (which passes through
    // the lose state within one call).
    bool lossPending_ = false;
};

}  // namespace game
