// HintButton: the HUD's hint, on its HintButton node beside the GameplayScreen. While the
// player holds hints (bought in the shop) it shows how many; a tap spends one (through the
// game manager, which saves) and picks out the safest block the dice allow: the others are
// greyed and it pulses. No hint is spent when the dice allow no safe block. Lives with its HUD.
#pragma once

#include <string>
#include <tuple>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace engine {
class Label;
}

namespace game {

class Block;
class Match;
class Tower;

// The block a hint shows for the dice thrown: one the dice allow whose pull's whole outcome
// leaves the tower standing (the model's rule), the highest such (it carries the fewest
// floors); null when there is none.
Block* SafestAllowedBlock(const Tower& tower, const Match& match);

class HintButton : public engine::Component {
  public:
    static constexpr std::tuple<> fields{};  // its label's designer text is the format

    // Spends a hint on the current throw; the block shown, or null (nothing spent).
    Block* UseHint();
    void Refresh();
    // The block the last hint showed (null once it is gone).
    engine::Ref<Block> lastHinted;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void OnCoinUpdate(bool) { Refresh(); }
    BusSubscriptions subscriptions_;
    engine::Ref<engine::Label> label_;
};

}  // namespace game
