#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "tests/support/solution_count.hpp"

namespace grid::testing {

// A small seeded generator of the tests' own, so the puzzles made from a seed never change.
class TestRandom {
 public:
  explicit TestRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t state_;
};

// A complete grid: the three boxes of the main diagonal filled with random permutations
// (they share no unit, so any fill can be completed), the rest by the independent
// backtracking solver.
inline Grid RandomSolution(TestRandom& random) {
  Grid grid;
  for (int b = 0; b <= 8; b += 4) {
    int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; --i) {
      const int j = random.Below(i + 1);
      const int t = digits[i];
      digits[i] = digits[j];
      digits[j] = t;
    }
    for (int k = 0; k < 9; ++k) {
      const Cell cell = BoxCell(b, k);
      grid.cell[cell.row][cell.column] = static_cast<int16_t>(digits[k]);
    }
  }
  return SolveGrid(grid);
}

// Takes givens out of the solution in a random order, each only while the puzzle keeps a
// single solution; stops once `keep` givens are left (or none can go).
inline Grid RandomPuzzle(TestRandom& random, const Grid& solution, int keep = 0) {
  Grid puzzle = solution;
  int order[81];
  for (int i = 0; i < 81; ++i) order[i] = i;
  for (int i = 80; i > 0; --i) {
    const int j = random.Below(i + 1);
    const int t = order[i];
    order[i] = order[j];
    order[j] = t;
  }
  int givens = 81;
  for (int i = 0; i < 81 && givens > keep; ++i) {
    int16_t& cell = puzzle.cell[order[i] / 9][order[i] % 9];
    const int16_t digit = cell;
    cell = 0;
    if (CountSolutions(puzzle, 2) == 1) {
      --givens;
    } else {
      cell = digit;
    }
  }
  return puzzle;
}

// Whether every digit of the solution is still a candidate of its cell (and no cell holds
// another digit): a sound rule never loses one. Names the first lost one otherwise.
inline bool KeepsSolution(const CandidateCube& cube, const Grid& solution, int* lostRow = nullptr,
                          int* lostColumn = nullptr) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = solution.cell[r][c];
      const bool placedOther = cube.assigned[r][c] != 0 && cube.assigned[r][c] != d;
      if ((cube.mask[r][c] & DigitBit(d)) != 0 && !placedOther) continue;
      if (lostRow != nullptr) *lostRow = r;
      if (lostColumn != nullptr) *lostColumn = c;
      return false;
    }
  }
  return true;
}

}  // namespace grid::testing
