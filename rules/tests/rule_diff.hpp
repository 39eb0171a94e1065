#pragma once

#include <initializer_list>
#include <string>

#include "common/model.hpp"

namespace grid::testing {

// One cell's candidates in a hand-made fixture.
struct CellDigits {
  int row;
  int column;
  std::initializer_list<int> digits;
};

// A cube with every candidate open except in the listed cells, which hold only their digits.
// Open cells hold nine flags, so they never take part in two- or three-flag patterns.
inline CandidateCube CubeWithCells(std::initializer_list<CellDigits> cells) {
  CandidateCube cube;
  ResetCube(cube);
  for (const CellDigits& cell : cells) {
    Mask m = 0;
    for (int d : cell.digits) m = static_cast<Mask>(m | DigitBit(d));
    cube.mask[cell.row][cell.column] = m;
  }
  return cube;
}

// The flags `before` has and `after` lacks, as "d@rc" tokens in row, column, digit order,
// e.g. "1@15 3@46". Empty when nothing was cleared.
inline std::string ClearedFlags(const CandidateCube& before, const CandidateCube& after) {
  std::string text;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      for (int d = 1; d <= 9; ++d) {
        const Mask bit = DigitBit(d);
        if ((before.mask[r][c] & bit) == 0 || (after.mask[r][c] & bit) != 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(d) + '@' + std::to_string(r) + std::to_string(c);
      }
    }
  }
  return text;
}

}  // namespace grid::testing
