// Signed distance field of a filled outline (closed polylines, non-zero winding), the way
// glyphs reach the font atlas. Points are bitmap pixels, x right, y down; distances are taken
// at pixel centres. Only distances within range / 2 of the outline are looked for, which
// keeps this linear in the bitmap's size.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

using Contour = std::vector<glm::vec2>;  // closed: the last point joins the first

// Writes w×h texels to `out` (rows from the top): 128 + distance × 255 / range, clamped,
// with the distance negative inside.
void OutlineSdf(const std::vector<Contour>& contours, int w, int h, float range, uint8_t* out);

}  // namespace engine
