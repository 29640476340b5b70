// WaysOut: the ways out of a throw that leaves no safe pull, as the match sees them now: a
// re-throw that can be bought and pressed at once, an unlocked chest, a restart. The dead-end
// line names exactly these; Match::WaysOutNow answers it.
#pragma once

namespace game {

struct WaysOut {
    bool reThrow = false;  // for sale now, and the coins cover it
    bool chest = false;    // unlocked: a tap wins
    bool restart = false;  // while the level is played
    bool operator==(const WaysOut&) const = default;
};

}  // namespace game
