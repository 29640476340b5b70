// ThrownDice: one throw of a match's dice as values: the face each die shows on top, in die
// order, whether it is still available, and the six decorative sides of every die. A face
// names a colour and a shape (NoColor or NoShape for a die of one kind); `from` is the block it
// was taken from, -1 for a face made for the throw. Owned by the Match; every throw replaces it.
#pragma once

#include <algorithm>
#include <vector>

#include "game/model/board.h"

namespace game {

struct Die {
    BlockColor color = BlockColor::NoColor;
    BlockShape shape = BlockShape::NoShape;
    BlockId from = -1;
    bool left = true;

    bool Matches(const Piece& p) const { return color == p.color && shape == p.shape; }
    bool operator==(const Die&) const = default;
};

struct ThrownDice {
    std::vector<Die> dice;   // die i shows dice[i]
    std::vector<Die> sides;  // 6 per die, die i's at 6i..6i+5; decoration only

    int Left() const {
        return static_cast<int>(std::count_if(dice.begin(), dice.end(), [](const Die& d) { return d.left; }));
    }
    int Used() const { return static_cast<int>(dice.size()) - Left(); }
    // The available faces, in die order.
    std::vector<Die> DiceLeft() const {
        std::vector<Die> left;
        for (const Die& d : dice)
            if (d.left) left.push_back(d);
        return left;
    }
};

}  // namespace game
