#pragma once

#include <initializer_list>

#include "common/model.hpp"

namespace grid::testing {

// Small builders for rule fixtures: a cube with every candidate open, then digits taken
// out of chosen cells, rows, columns or boxes.
inline CandidateCube OpenCube() {
  CandidateCube cube;
  ResetCube(cube);
  return cube;
}

inline void Remove(CandidateCube& cube, int d, std::initializer_list<Cell> cells) {
  for (const Cell& cell : cells) ClearFlag(cube, d, cell.row, cell.column);
}

// Keeps only `digits` (a mask) in the cell.
inline void Keep(CandidateCube& cube, Mask digits, int r, int c) {
  cube.mask[r][c] = static_cast<Mask>(cube.mask[r][c] & digits);
}

inline Mask Digits(std::initializer_list<int> digits) {
  Mask m = 0;
  for (int d : digits) m = static_cast<Mask>(m | DigitBit(d));
  return m;
}

// Clears digit d in every cell of column c whose row is not in `keepRows` (bit r = row r).
inline void KeepInColumn(CandidateCube& cube, int d, int c, unsigned keepRows) {
  for (int r = 0; r < 9; ++r) {
    if ((keepRows & (1u << r)) == 0) ClearFlag(cube, d, r, c);
  }
}

inline unsigned Rows(std::initializer_list<int> rows) {
  unsigned m = 0;
  for (int r : rows) m |= 1u << r;
  return m;
}

}  // namespace grid::testing
