#pragma once

#include "common/model.hpp"

namespace grid::e2e {

// The name the saver writes over and the two puzzles it writes in turn: a puzzle without
// a rating (861 bytes) and its solution with the rating 5 (886 bytes).
inline constexpr const char* kSaverFile = "kill.txt";

inline Grid GridFromCells(const char* cells) {
  Grid grid;
  for (int i = 0; i < 81; ++i) {
    const char ch = cells[i];
    grid.cell[i / 9][i % 9] = static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  return grid;
}

inline Grid SaverPuzzle() {
  return GridFromCells(
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
}

inline Grid SaverSolution() {
  return GridFromCells(
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
}

}  // namespace grid::e2e
