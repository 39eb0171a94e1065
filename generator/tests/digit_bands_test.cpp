#include "generator/digit_bands.hpp"

#include <gtest/gtest.h>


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

}  // namespace
}  // namespace grid
