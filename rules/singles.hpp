#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// One single found: (digit, row, column), the order of every cell-and-digit record.
struct Placement {
  int8_t digit;
  int8_t row;
  int8_t column;
};

// The singles found by one rater pass, in the order found (hidden singles of the boxes,
// columns and rows, then naked singles). Sized for every finding a pass can make, a
// contradictory cube included: at most one entry per digit and unit in each of the three
// hidden scans, and one per cell in the naked scan.
struct PlacementList {
  static constexpr int kCapacity = 4 * 81;
  Placement entries[kCapacity];
  int count = 0;
};

// The rater's single-candidate step: hidden singles (boxes in column-wise order walked
// down their columns, then columns, then rows) marked in plane 0 and listed, then naked
// singles listed; then every entry placed in list order. Adds 1 to stepCount when
// anything was placed.
void FindSingles(CandidateCube& cube, PlacementList& list);
void SinglesStep(CandidateCube& cube, int16_t& stepCount);

// Immediate placement: each finding is placed at once, so later digits, units and scans
// of the same sweep see it. A unit's digit counts are taken once, before its digits are
// examined; a digit whose only cell has lost the flag since is passed over.
void HiddenSinglesInBoxesPlacing(CandidateCube& cube);    // column-wise box order and walk
void HiddenSinglesInColumnsPlacing(CandidateCube& cube);  // columns 0..8, rows 0..8
void HiddenSinglesInRowsPlacing(CandidateCube& cube);     // rows 0..8, columns 0..8
void NakedSinglesPlacing(CandidateCube& cube);            // columns outer, rows inner

// The generator's single-candidate step: boxes, columns, rows, then naked singles.
void GeneratorSingles(CandidateCube& cube);

}  // namespace grid
