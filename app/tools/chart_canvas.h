// ChartCanvas: an RGBA picture for the tools' charts, with filled rectangles and text in the
// game's own face (sampled from the font atlas's distance field, so edges are smooth at any
// size). Text is placed by its baseline's left end, or centred or right-aligned on a point.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/image.h"

namespace app {

using Rgb = std::array<uint8_t, 3>;

class ChartCanvas {
  public:
    enum class Align { Left, Centre, Right };

    ChartCanvas(int width, int height, Rgb background);
    void Fill(int x0, int y0, int x1, int y1, Rgb colour);
    // Text at `pixelSize` with its baseline at row `baseline` (rows count down from the top).
    void Text(std::string_view utf8, float x, float baseline, float pixelSize, Rgb colour,
              Align align = Align::Left);
    const engine::Image& image() const { return image_; }

  private:
    void Blend(int x, int y, Rgb colour, float coverage);
    engine::Image image_;
};

}  // namespace app
