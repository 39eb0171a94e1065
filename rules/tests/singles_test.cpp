#include "rules/singles.hpp"

#include <gtest/gtest.h>

#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeFromGrid;
using testing::GridFromString;

// A cube whose only flags of digit 4 in box 0, column 0 and row 0 are at (0, 0).
CandidateCube HiddenFourAtOrigin() {
  CandidateCube cube;
  ResetCube(cube);
  for (int k = 1; k < 9; ++k) {
    ClearFlag(cube, 4, k, 0);
    ClearFlag(cube, 4, 0, k);
  }
  for (int k = 0; k < 9; ++k) {
    const Cell cell = BoxCell(0, k);
    if (k != 0) ClearFlag(cube, 4, cell.row, cell.column);
  }
  return cube;
}

TEST(Singles, ASingleOfBoxColumnAndRowIsListedOnceFromTheBox) {
  CandidateCube cube = HiddenFourAtOrigin();
  PlacementList list;
  FindSingles(cube, list);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.entries[0].row, 0);
  EXPECT_EQ(list.entries[0].column, 0);
  EXPECT_EQ(list.entries[0].digit, 4);
  EXPECT_EQ(cube.assigned[0][0], 4);  // marked before placement
}

TEST(Singles, ANakedCellThatIsAlsoHiddenIsListedOnce) {
  CandidateCube cube = HiddenFourAtOrigin();
  cube.mask[0][0] = DigitBit(4);
  PlacementList list;
  FindSingles(cube, list);
  EXPECT_EQ(list.count, 1);
}

TEST(Singles, ListOrderIsHiddenThenNaked) {
  CandidateCube cube = HiddenFourAtOrigin();
  cube.mask[8][8] = DigitBit(9);  // naked single; 9 still elsewhere in its units
  cube.mask[7][8] = DigitBit(2) | DigitBit(9);
  PlacementList list;
  FindSingles(cube, list);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[0].digit, 4);
  EXPECT_EQ(list.entries[1].digit, 9);
  EXPECT_EQ(cube.assigned[8][8], 0);  // the naked scan does not mark plane 0
}

TEST(Singles, PlacedCellsGiveNoEntryAndNoStep) {
  const Grid grid = GridFromString(
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
  CandidateCube cube = CubeFromGrid(grid);
  int16_t steps = 0;
  SinglesStep(cube, steps);
  EXPECT_EQ(steps, 0);
}

TEST(Singles, APlacementThatClearsNothingStillCountsAStep) {
  CandidateCube cube;
  ResetCube(cube);
  // (0, 0) holds only 3 and no peer holds 3: placing it changes no flag.
  cube.mask[0][0] = DigitBit(3);
  for (int k = 1; k < 9; ++k) {
    ClearFlag(cube, 3, k, 0);
    ClearFlag(cube, 3, 0, k);
    const Cell cell = BoxCell(0, k);
    ClearFlag(cube, 3, cell.row, cell.column);
  }
  const int before = CandidateTotal(cube);
  int16_t steps = 0;
  SinglesStep(cube, steps);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(CandidateTotal(cube), before);
  EXPECT_EQ(cube.assigned[0][0], 3);
}

TEST(Singles, ContradictoryCubeRecordsTwoDigitsForOneCell) {
  // (4, 4) is the only place of 1 in its box and the only place of 2 in its row.
  CandidateCube cube;
  ResetCube(cube);
  for (int k = 0; k < 9; ++k) {
    const Cell cell = BoxCell(4, k);
    if (!(cell == Cell{4, 4})) ClearFlag(cube, 1, cell.row, cell.column);
    if (k != 4) ClearFlag(cube, 2, 4, k);
  }
  PlacementList list;
  FindSingles(cube, list);
  ASSERT_GE(list.count, 2);
  EXPECT_EQ(list.entries[0].digit, 1);
  EXPECT_EQ(list.entries[1].digit, 2);
  int16_t steps = 0;
  SinglesStep(cube, steps);
  EXPECT_EQ(cube.assigned[4][4], 2);  // the later entry wins
  EXPECT_EQ(cube.mask[4][4], DigitBit(2));
}

TEST(Singles, ImmediatePlacementSkipsADigitWhoseCellWasTaken) {
  // In a contradictory column, row 0 is the only place of 1 and of 2: the lower digit is
  // placed and the higher one finds no cell.
  CandidateCube cube;
  ResetCube(cube);
  for (int r = 1; r < 9; ++r) {
    ClearFlag(cube, 1, r, 0);
    ClearFlag(cube, 2, r, 0);
  }
  HiddenSinglesInColumnsPlacing(cube);
  EXPECT_EQ(cube.assigned[0][0], 1);
  EXPECT_FALSE(Flag(cube, 2, 0, 0));
}

TEST(Singles, NakedSweepPlacesCellsMadeSingleEarlierInTheSweep) {
  CandidateCube cube;
  ResetCube(cube);
  cube.mask[0][0] = DigitBit(1);
  cube.mask[1][0] = DigitBit(1) | DigitBit(2);
  NakedSinglesPlacing(cube);
  EXPECT_EQ(cube.assigned[0][0], 1);
  EXPECT_EQ(cube.assigned[1][0], 2);
}

}  // namespace
}  // namespace grid
