#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "common/platform/numbers.hpp"
#include "tests/support/solution_count.hpp"

namespace grid::testing {

// A random puzzle with exactly one solution, for property tests: random givens are added
// (each keeping at least one solution) until the independent counter finds exactly one,
// then givens are taken out in random order while the solution stays unique. The result
// is minimal: no given can be removed without losing uniqueness.
struct UniquePuzzle {
  Grid puzzle;
  Grid solution;
};

namespace random_puzzles_detail {

inline void Shuffle(Random& random, int* items, int count) {
  for (int i = count - 1; i > 0; --i) {
    const int j = random.RandomBelow(i + 1);
    const int t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}

}  // namespace random_puzzles_detail

inline UniquePuzzle RandomUniquePuzzle(Random& random) {
  using random_puzzles_detail::Shuffle;
  UniquePuzzle result;
  Grid& puzzle = result.puzzle;
  int solutions = CountSolutions(puzzle, 2);
  while (solutions != 1) {
    const int i = random.RandomBelow(81);
    int16_t& cell = puzzle.cell[i / 9][i % 9];
    if (cell != 0) continue;
    cell = static_cast<int16_t>(1 + random.RandomBelow(9));
    solutions = CountSolutions(puzzle, 2);
    if (solutions == 0) {
      cell = 0;
      solutions = 2;
    }
  }
  result.solution = SolveGrid(puzzle);
  int cells[81];
  for (int i = 0; i < 81; ++i) cells[i] = i;
  Shuffle(random, cells, 81);
  for (int i : cells) {
    const int16_t keep = puzzle.cell[i / 9][i % 9];
    if (keep == 0) continue;
    puzzle.cell[i / 9][i % 9] = 0;
    if (CountSolutions(puzzle, 2) != 1) puzzle.cell[i / 9][i % 9] = keep;
  }
  return result;
}

}  // namespace grid::testing
