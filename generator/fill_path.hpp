#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "generator/digit_bands.hpp"
#include "generator/symmetry.hpp"

namespace grid {

// The givens of the fill that made the Grid, in the order it placed them, with the
// singles' board after each: the singles of every prefix of the givens. Givens of one
// solution meet no contradiction, and their singles settle the same cells whatever the
// order (bands_cube.hpp), so the singles of the givens without a removed orbit are those
// of the board before the orbit's first given with the later givens added. A removal test
// started there skips what the fill already worked out; most of key 1's tests put their
// orbit back, and each runs the singles to their end.
struct FillPath {
  static constexpr int kSteps = 81;
  int count = 0;  // givens recorded
  // The leading boards that are still the singles of the Grid's givens among their
  // steps: a removal kept at step k leaves those before k.
  int intact = 0;
  bool usable = false;  // the fill ended complete, its every board on the bands
  int8_t step[81];      // each cell's place among the givens, -1 for none
  uint8_t cell[kSteps];
  DigitBands after[kSteps];  // the singles of the first k + 1 givens
};

// Before a fill: nothing recorded.
void StartPath(FillPath& path);
// The fill gave cell i its given and its singles left `board`. A cell given once already
// (a member repeated in its orbit) is not recorded again.
void RecordStep(FillPath& path, int i, const DigitBands& board);
// After the fill: whether its boards stand for the Grid it left.
void EndPath(FillPath& path, bool usable);
// A removal that stays out: the boards from its first given on no longer hold.
void KeepRemoval(FillPath& path, const RemovedOrbit& removed);

// The singles of the Grid's givens on `board`, from the boards of a usable path whose
// Grid has lost no given but those of removals since: those before `removed` (just taken
// out, its cells empty in the Grid) and the kept ones. False on a contradiction, which
// the givens of one solution never meet.
bool SinglesFromPath(const FillPath& path, const Grid& grid, const RemovedOrbit& removed,
                     DigitBands& board);

}  // namespace grid
