/*
 * Makes a puzzle by disguising one solved grid, the solver's answer for an empty board, and then
 * emptying cells. Relabelling the digits, shuffling lines within the band structure and
 * transposing all keep the grid solved. The steps draw from one Random in turn, so changing their
 * order changes the puzzle a seed gives.
 */
#include "player/tests/test_puzzles.hpp"

#include <utility>

#include "common/platform/numbers.hpp"
#include "tests/support/solution_count.hpp"

namespace grid::testing {

namespace {

void Shuffle(int* items, int n, Random& random) {
  for (int i = n - 1; i > 0; --i) std::swap(items[i], items[random.RandomBelow(i + 1)]);
}

// Rows shuffled within bands and bands among themselves: every result is still solved.
void ShuffleLines(int (&order)[9], Random& random) {
  int bands[3] = {0, 1, 2};
  Shuffle(bands, 3, random);
  for (int b = 0; b < 3; ++b) {
    int inner[3] = {0, 1, 2};
    Shuffle(inner, 3, random);
    // With bands[0] = 2 and inner = {1, 0, 2}, order starts 7, 6, 8.
    for (int i = 0; i < 3; ++i) order[3 * b + i] = 3 * bands[b] + inner[i];
  }
}

}  // namespace

Grid MakeUniquePuzzle(uint64_t seed) {
  Random random(seed);
  const Grid base = SolveGrid(Grid{});
  int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Shuffle(digits, 9, random);
  int rows[9];
  int columns[9];
  ShuffleLines(rows, random);
  ShuffleLines(columns, random);
  const bool transpose = random.RandomBelow(2) == 1;
  Grid grid;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int v = transpose ? base.cell[columns[c]][rows[r]] : base.cell[rows[r]][columns[c]];
      grid.cell[r][c] = static_cast<int16_t>(digits[v - 1]);
    }
  }
  int cells[81];
  for (int i = 0; i < 81; ++i) cells[i] = i;
  Shuffle(cells, 81, random);
  // One pass is enough: emptying more cells can only add solutions, so a given that had to stay
  // once cannot be spared later.
  for (const int i : cells) {
    const int16_t kept = grid.cell[i / 9][i % 9];
    grid.cell[i / 9][i % 9] = 0;
    if (CountSolutions(grid, 2) != 1) grid.cell[i / 9][i % 9] = kept;
  }
  return grid;
}

}  // namespace grid::testing
