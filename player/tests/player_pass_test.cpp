#include "player/player_pass.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "player/recompute.hpp"
#include "player/tests/test_puzzles.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using S = TechniqueSwitch;
using testing::CubeFromText;
using testing::CubeToText;

TechniqueSwitches Only(S s) {
  TechniqueSwitches switches = AllSwitchesOff();
  switches.Set(s, true);
  return switches;
}

TechniqueSwitches EverySwitchOn() {
  TechniqueSwitches switches = StartSwitches();
  switches.Set(S::fc, true);
  return switches;
}

// The closure of naked and hidden singles in columns, rows and boxes, written plainly.
CandidateCube SinglesClosure(const Grid& grid) {
  CandidateCube cube;
  ApplyGivens(grid, cube);
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (cube.assigned[r][c] == 0 && CandidateCount(cube, r, c) == 1) {
          PlaceDigit(cube, LowestDigit(cube.mask[r][c]), r, c);
          changed = true;
        }
      }
    }
    for (int u = 0; u < 9; ++u) {
      for (int d = 1; d <= 9; ++d) {
        Cell units[3][9];
        for (int k = 0; k < 9; ++k) {
          units[0][k] = {k, u};
          units[1][k] = {u, k};
          units[2][k] = BoxCell(u, k);
        }
        for (const auto& unit : units) {
          int n = 0;
          Cell only{};
          for (const Cell& cell : unit) {
            if (Flag(cube, d, cell.row, cell.column)) {
              ++n;
              only = cell;
            }
          }
          if (n == 1 && cube.assigned[only.row][only.column] != d) {
            PlaceDigit(cube, d, only.row, only.column);
            changed = true;
          }
        }
      }
    }
  }
  return cube;
}

TEST(PlayerSolverPass, AllSwitchesOffLeaveWhatSinglesLeave) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const Grid grid = testing::MakeUniquePuzzle(seed);
    CandidateCube cube;
    RecomputeCandidates(grid, cube, AllSwitchesOff());
    EXPECT_EQ(CubeToText(cube), CubeToText(SinglesClosure(grid)));
  }
}

TEST(PlayerSolverPass, EmptyBoardStaysOpenWithEverySwitch) {
  CandidateCube cube;
  EXPECT_EQ(RecomputeCandidates(Grid{}, cube, EverySwitchOn()), 729);
  CandidateCube reset;
  ResetCube(reset);
  EXPECT_EQ(cube, reset);
}

TEST(PlayerSolverPass, GridAndGivensAreKept) {
  for (uint64_t seed = 11; seed <= 14; ++seed) {
    SCOPED_TRACE(seed);
    const Grid grid = testing::MakeUniquePuzzle(seed);
    const Grid copy = grid;
    CandidateCube cube;
    RecomputeCandidates(grid, cube, EverySwitchOn());
    EXPECT_EQ(grid, copy);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (grid.cell[r][c] != 0) {
          EXPECT_EQ(cube.assigned[r][c], grid.cell[r][c]);
        }
      }
    }
    EXPECT_EQ(testing::CheckInvariants(cube), "");
  }
}

TEST(PlayerSolverPass, RepeatedDigitInAUnitIsImpossible) {
  Grid grid;
  grid.cell[0][0] = 5;
  grid.cell[0][8] = 5;
  CandidateCube cube;
  RecomputeCandidates(grid, cube, StartSwitches());
  EXPECT_TRUE(PositionIsImpossible(cube));
  EXPECT_EQ(grid.cell[0][0], 5);
  EXPECT_EQ(grid.cell[0][8], 5);
}

// Column 0 holds 1 and 2 only in rows 0 and 1 and 3 only in rows 1 and 2 (and 2 in row 2
// too in the first case): rows 0..2 form a hidden triple {1, 2, 3}, unless one of its cells
// holds only one of the three digits; then nothing is cleared.
TEST(PlayerSolverPass, HiddenTripleNeedsTwoDigitsInEveryCell) {
  auto digits = [](std::initializer_list<int> ds) {
    Mask m = 0;
    for (int d : ds) m = static_cast<Mask>(m | DigitBit(d));
    return m;
  };
  struct Case {
    const char* name;
    Mask row2;
    Mask after[3];
  };
  const Case cases[] = {
      {"each cell two of the digits",
       digits({2, 3, 6}),
       {digits({1, 2}), digits({1, 2, 3}), digits({2, 3})}},
      {"one cell a single digit",
       digits({3, 6}),
       {digits({1, 2, 4}), digits({1, 2, 3, 5}), digits({3, 6})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateCube cube;
    ResetCube(cube);
    cube.mask[0][0] = digits({1, 2, 4});
    cube.mask[1][0] = digits({1, 2, 3, 5});
    cube.mask[2][0] = c.row2;
    for (int r = 3; r < 9; ++r) cube.mask[r][0] = digits({4, 5, 6, 7, 8, 9});
    CandidateCube expected = cube;
    for (int r = 0; r < 3; ++r) expected.mask[r][0] = c.after[r];
    PlayerSolverPass(cube, Only(S::ht));
    EXPECT_EQ(CubeToText(cube), CubeToText(expected));
  }
}

// Only columns 0..2 are open. Digit 5 lies in columns 0 and 1 only in rows 0 and 4, so the
// 5 at (0,2) goes, though only three columns have open cells. The assigned 5s in rows 1
// and 2 keep the rows' 5s from being hidden singles.
TEST(PlayerSolverPass, XWingWithFewOpenColumns) {
  CandidateCube cube;
  ResetCube(cube);
  for (int r = 0; r < 9; ++r) {
    for (int c = 3; c < 9; ++c) {
      cube.assigned[r][c] = 1;
      cube.mask[r][c] = DigitBit(1);
    }
    for (int c = 0; c < 3; ++c) ClearFlag(cube, 5, r, c);
  }
  for (const Cell cell : {Cell{1, 5}, Cell{2, 8}}) {
    cube.assigned[cell.row][cell.column] = 5;
    cube.mask[cell.row][cell.column] = DigitBit(5);
  }
  for (const Cell cell :
       {Cell{0, 0}, Cell{4, 0}, Cell{0, 1}, Cell{4, 1}, Cell{0, 2}, Cell{1, 2}, Cell{2, 2}}) {
    SetFlag(cube, 5, cell.row, cell.column);
  }
  const CandidateCube before = cube;

  CandidateCube off = cube;
  PlayerSolverPass(off, AllSwitchesOff());
  EXPECT_EQ(CubeToText(off), CubeToText(before));

  PlayerSolverPass(cube, Only(S::xw));
  CandidateCube expected = before;
  ClearFlag(expected, 5, 0, 2);
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

// A naked pair {1, 2} at (0,6) and (2,8) in box 2: round 1 clears the pair's digits from the
// rest of the box, and round 2 meets the same box turned and finds nothing more.
TEST(PlayerSolverPass, BoxPairFoundOnceClearsNothingMoreWhenTurned) {
  CandidateCube cube;
  ResetCube(cube);
  const Mask pair = DigitBit(1) | DigitBit(2);
  cube.mask[0][6] = pair;
  cube.mask[2][8] = pair;
  CandidateCube expected = cube;
  for (int k = 0; k < 9; ++k) {
    const Cell cell = BoxCell(2, k);
    if (expected.mask[cell.row][cell.column] != pair) {
      Clear(expected, pair, cell.row, cell.column);
    }
  }
  PlayerSolverPass(cube, Only(S::np));
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

// Digit 5 of box 0 only in row 1: pointing in the turned round clears the rest of row 1,
// at the real cells.
TEST(PlayerSolverPass, TurnedRoundWorksOnRealRows) {
  CandidateCube cube;
  ResetCube(cube);
  for (const Cell cell : {Cell{0, 0}, Cell{0, 1}, Cell{0, 2}, Cell{2, 0}, Cell{2, 1}, Cell{2, 2}}) {
    ClearFlag(cube, 5, cell.row, cell.column);
  }
  CandidateCube expected = cube;
  for (int c = 3; c < 9; ++c) ClearFlag(expected, 5, 1, c);
  PlayerSolverPass(cube, Only(S::b1));
  EXPECT_EQ(CubeToText(cube), CubeToText(expected));
}

}  // namespace
}  // namespace grid
