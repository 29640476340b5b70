// ShelfPacker: places rectangles into rows ("shelves") of a fixed-width atlas, left to right,
// a new shelf when a row is full. Used while an atlas is being built; owns nothing.
// Give it rectangles tallest first for a tight pack.
#pragma once

#include <algorithm>
#include <cassert>

namespace engine {

class ShelfPacker {
  public:
    // `gutter` pixels are kept free between rectangles and around the atlas's edge.
    ShelfPacker(int width, int gutter) : width_(width), gutter_(gutter), x_(gutter), y_(gutter) {}

    struct Spot {
        int x = 0, y = 0;  // top-left pixel, rows from the top
    };
    // Where a w×h rectangle goes; w must fit the width.
    Spot Place(int w, int h) {
        assert(w + 2 * gutter_ <= width_ && "the rectangle must fit the atlas's width");
        if (x_ + w + gutter_ > width_) {
            x_ = gutter_;
            y_ += shelf_height_ + gutter_;
            shelf_height_ = 0;
        }
        Spot spot{x_, y_};
        x_ += w + gutter_;
        shelf_height_ = std::max(shelf_height_, h);
        return spot;
    }
    // Height used so far, gutter included.
    int height() const { return y_ + shelf_height_ + gutter_; }

  private:
    int width_, gutter_;
    int x_, y_;
    int shelf_height_ = 0;
};

}  // namespace engine
