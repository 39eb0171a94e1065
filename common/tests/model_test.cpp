#include "common/model.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::CubeFromText;
using testing::CubeToText;
using testing::GridFromString;

TEST(Cube, ResetAndCounts) {
  CandidateCube cube;
  ResetCube(cube);
  EXPECT_EQ(CandidateTotal(cube), 729);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      EXPECT_EQ(CandidateCount(cube, r, c), 9);
      EXPECT_EQ(cube.assigned[r][c], 0);
    }
  }
}

TEST(Mask, ExactlyTwoAgreesWithTheCountOnEveryMask) {
  for (unsigned m = 0; m <= kAllDigits; ++m) {
    EXPECT_EQ(ExactlyTwo(static_cast<Mask>(m)), MaskCount(static_cast<Mask>(m)) == 2) << m;
  }
}

TEST(Grid, CountGivensCountsTheCellsHoldingADigit) {
  EXPECT_EQ(CountGivens(Grid{}), 0);
  Grid grid = GridFromString(std::string(80, '0') + "9");
  EXPECT_EQ(CountGivens(grid), 1);
  grid.cell[0][0] = 5;
  grid.cell[4][7] = 1;
  EXPECT_EQ(CountGivens(grid), 3);
}

TEST(Cube, PlaceDigitClearsPeersOnly) {
  CandidateCube cube;
  ResetCube(cube);
  PlaceDigit(cube, 5, 4, 4);
  EXPECT_EQ(CandidateTotal(cube), 701);
  EXPECT_EQ(cube.assigned[4][4], 5);
  EXPECT_EQ(cube.mask[4][4], DigitBit(5));
  EXPECT_EQ(CandidateCount(cube, 3, 3), 8);
  EXPECT_FALSE(Flag(cube, 5, 3, 3));
  EXPECT_TRUE(Flag(cube, 5, 0, 0));  // not a peer
  const CandidateCube once = cube;
  PlaceDigit(cube, 5, 4, 4);
  EXPECT_EQ(cube, once);
}

TEST(Cube, PlaceDigitRestoresAClearedFlag) {
  CandidateCube cube;
  ResetCube(cube);
  ClearFlag(cube, 7, 2, 3);
  PlaceDigit(cube, 7, 2, 3);
  EXPECT_TRUE(Flag(cube, 7, 2, 3));
  EXPECT_EQ(CandidateCount(cube, 2, 3), 1);
}

TEST(Cube, ApplyGivensPlacesColumnsFirst) {
  Grid grid;
  grid.cell[0][0] = 5;
  grid.cell[0][8] = 5;
  CandidateCube cube;
  ApplyGivens(grid, cube);
  EXPECT_EQ(cube.assigned[0][0], 5);
  EXPECT_EQ(cube.assigned[0][8], 5);
  EXPECT_TRUE(Flag(cube, 5, 0, 8));
  EXPECT_EQ(CandidateCount(cube, 0, 0), 0);  // placed first, then cleared by (0, 8)
  EXPECT_TRUE(HasContradiction(cube));
}

TEST(Cube, IndicesOutOfRangeRaiseError9) {
  CandidateCube cube;
  ResetCube(cube);
  Grid grid;
  const auto expect9 = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), 9);
    }
  };
  expect9([&] { PlaceDigit(cube, 1, 9, 0); });
  expect9([&] { PlaceDigit(cube, 10, 0, 0); });
  expect9([&] { (void)Flag(cube, 0, 0, 0); });
  expect9([&] { grid(-1, 3) = 1; });
  EXPECT_EQ(CandidateTotal(cube), 729);
}

TEST(Cube, TurnsAreUndone) {
  const Grid grid = GridFromString(
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  CandidateCube cube;
  ApplyGivens(grid, cube);
  const CandidateCube original = cube;
  Transpose(cube);
  EXPECT_EQ(cube.assigned[1][0], 3);  // (0, 1) seen as (1, 0)
  Transpose(cube);
  EXPECT_EQ(cube, original);
  TurnQuarter(cube);
  // Round 2 sees at (r, c) the real cell (8 - c, r): real (8, 0) is empty, real (0, 0) = 5
  // is seen at (0, 8).
  EXPECT_EQ(cube.assigned[0][8], 5);
  EXPECT_EQ(cube.assigned[8][8], 0);  // real (0, 8)
  TurnBack(cube);
  EXPECT_EQ(cube, original);
}

TEST(Cube, ContradictionCases) {
  struct Case {
    const char* name;
    const char* grid;
    bool contradiction;
  };
  const Case cases[] = {
      {"empty board",
       ".................................................................................", false},
      {"two fives in a row",
       "5.......5........................................................................", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube;
    ApplyGivens(GridFromString(c.grid), cube);
    EXPECT_EQ(HasContradiction(cube), c.contradiction);
  }
  // A digit with no place in a column, though every cell keeps a candidate.
  CandidateCube cube;
  ResetCube(cube);
  for (int r = 0; r < 9; ++r) ClearFlag(cube, 4, r, 6);
  EXPECT_TRUE(HasContradiction(cube));
}

TEST(CubeText, RoundTrip) {
  const char* text =
      "=5 =3 124 - 1 2 3 4 5\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "1 2 3 4 5 6 7 8 9\n"
      "123456789 2 3 4 5 6 7 8 9\n";
  const CandidateCube cube = CubeFromText(text);
  EXPECT_EQ(cube.assigned[0][1], 3);
  EXPECT_EQ(CandidateCount(cube, 0, 3), 0);
  EXPECT_EQ(CubeToText(cube), text);
}

}  // namespace
}  // namespace grid
