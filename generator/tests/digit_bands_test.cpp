#include "generator/digit_bands.hpp"

#include <gtest/gtest.h>

#include <random>

#include "generator/bands_cube.hpp"

namespace grid {
namespace {

// Digit 1 placed in eight rows, its ninth row left without a place for it while every
// cell there still has candidates: the singles must see the contradiction, though no
// open cell is left for the digit to go to.
TEST(DigitBands, ADigitWithoutAnOpenCellMustBePlacedNineTimes) {
  DigitBands board;
  StartBands(board);
  const int columns[8] = {0, 3, 6, 1, 4, 7, 2, 5};
  for (int r = 0; r < 8; ++r) PlaceInBands(board, 0, 9 * r + columns[r]);
  // Row 8 keeps digit 1 only at (8, 8); take it away.
  board.digit[0][2] &= ~(1u << (9 * 2 + 8));
  board.changed |= 1u;
  EXPECT_FALSE(PropagateSingles(board));
}

// The givens placed one at a time, each into a cell that must still allow its digit:
// the literal meaning of LoadGivens.
bool LoadGivensOneByOne(const Grid& grid, DigitBands& board) {
  StartBands(board);
  for (int i = 0; i < 81; ++i) {
    const int d = grid.cell[i / 9][i % 9];
    if (d < 0 || d > 9) return false;
    if (d == 0) continue;
    if ((board.digit[d - 1][i / 27] >> (i % 27) & 1u) == 0) return false;
    PlaceInBands(board, d - 1, i);
  }
  board.changed = kAllChanged;
  return true;
}

// Givens drawn from a solution (never clashing) and at random (mostly clashing), a few
// with a value that is no digit: the same verdict and, when sound, the same board.
TEST(DigitBands, LoadGivensPlacesEachGivenAsOnePlacementWould) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 4000; ++trial) {
    SCOPED_TRACE(trial);
    const int givens = static_cast<int>(random() % 82);
    const bool fromSolution = trial % 2 == 0;
    Grid grid{};
    for (int k = 0; k < givens; ++k) {
      const int i = static_cast<int>(random() % 81);
      const int r = i / 9, c = i % 9;
      const int solution = (3 * (r % 3) + r / 3 + c) % 9 + 1;
      grid.cell[r][c] =
          static_cast<int16_t>(fromSolution ? solution : 1 + static_cast<int>(random() % 9));
    }
    if (trial % 97 == 0) grid.cell[trial % 9][4] = static_cast<int16_t>(trial % 2 == 0 ? 10 : -1);
    DigitBands fast{};
    DigitBands literal{};
    const bool loaded = LoadGivens(grid, fast);
    ASSERT_EQ(loaded, LoadGivensOneByOne(grid, literal));
    if (!loaded) continue;
    for (int d = 0; d < 9; ++d) {
      for (int b = 0; b < kBands; ++b)
        ASSERT_EQ(fast.digit[d][b], literal.digit[d][b]) << d << ' ' << b;
    }
    for (int b = 0; b < kBands; ++b) ASSERT_EQ(fast.open[b], literal.open[b]);
    ASSERT_EQ(fast.changed, literal.changed);
  }
}

}  // namespace
}  // namespace grid
