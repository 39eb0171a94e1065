#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// Open cells (plane 0 = 0) per base line of the current orientation (columns of the cube
// as it lies), and the number of base lines with more than one open cell. Taken once per
// round from plane 0, which eliminations never change, so the counts stay exact.
struct LineOpenCounts {
  int16_t line[9];
  int16_t busyLines;  // BusyLineCount
};
LineOpenCounts CountLineOpen(const CandidateCube& cube);

// Open cells per box, boxes in column-wise box order (box j: row band j % 3, column band j / 3).
struct BoxOpenCounts {
  int16_t box[9];
};
BoxOpenCounts CountBoxOpen(const CandidateCube& cube);

inline LineOpenCounts CountLineOpen(const CandidateCube& cube) {
  LineOpenCounts counts{};
  for (int c = 0; c < 9; ++c) {
    int open = 0;
    for (int r = 0; r < 9; ++r) open += cube.assigned[r][c] == 0 ? 1 : 0;
    counts.line[c] = static_cast<int16_t>(open);
    if (open > 1) ++counts.busyLines;
  }
  return counts;
}

inline BoxOpenCounts CountBoxOpen(const CandidateCube& cube) {
  BoxOpenCounts counts{};
  for (int j = 0; j < 9; ++j) {
    int open = 0;
    for (int k = 0; k < 9; ++k) {
      const Cell cell = ColumnOrderBoxCell(j, k);
      open += cube.assigned[cell.row][cell.column] == 0 ? 1 : 0;
    }
    counts.box[j] = static_cast<int16_t>(open);
  }
  return counts;
}

}  // namespace grid
