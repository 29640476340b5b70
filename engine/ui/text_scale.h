// TextScale: how much larger than designed every label draws (1: as designed; the game's
// larger-text setting sets more). A setting of the world, inherited by a world made inside it.
// A label asks for fontSize × Get() and, where that leaves its box, shrinks back until the
// text fits, never below its minFontSize (without one, never below its designed size).
#pragma once

namespace engine::TextScale {

float Get();
// Values below 1 are taken as 1.
void Set(float scale);

}  // namespace engine::TextScale
