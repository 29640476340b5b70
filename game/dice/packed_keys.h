// Packed keys: the recorded throws' tracks as whole numbers. The recorder rounds times and
// positions to 1e-4 and rotations to 1e-5, so each column of a track's keys (time, x, y, z[, w])
// is a list of integers in those units; the columns are stored one after another, each as its
// first value and then the differences from the one before: small, repetitive numbers that
// compress to about two thirds of the decimal text. Reading gives back the recorder's floats
// exactly; other values are rounded to the same units.
//   "packed": [t0, t1 - t0, t2 - t1, ..., x0, x1 - x0, ..., y0, ..., z0, ...]
#pragma once

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"

namespace game {

// The "packed" list of a track's "keys" list (rows of 4 numbers, 5 for a rotation).
engine::Json PackKeys(const engine::Json& keys, bool rotation);
// The "keys" list of a track's "packed" list; refuses (AssetError, as `track`'s field "packed")
// anything but whole numbers in whole rows within range.
engine::Json UnpackKeys(const engine::JsonAsset& track, bool rotation);
// The same for a track that `at` names.
engine::Json UnpackKeys(const engine::Json& track, const engine::FieldPlace& at, bool rotation);

}  // namespace game
