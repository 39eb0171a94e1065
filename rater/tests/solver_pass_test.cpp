/*
 * Drives SolverPass at single levels, both through Propagate and directly, and checks the cube and
 * the step count it leaves. Propagate repeats a pass until the candidate total matches the one
 * stored before it, so the last test pins that stopping rule with passes that do nothing.
 */
#include "rater/solver_pass.hpp"

#include <gtest/gtest.h>

#include "rules/propagate.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing::CubeFromGrid;
using testing::GridFromString;

constexpr const char* kEasy = grid::testing::kSamplePuzzle;

TEST(SolverPass, LevelOneSolvesAnEasyPuzzleAndCountsPlacingPasses) {
  const Grid grid = GridFromString(kEasy);
  CandidateCube cube = CubeFromGrid(grid);
  int16_t total = 729;
  int16_t steps = 0;
  Propagate(cube, total, [&](CandidateCube& c) { SolverPass(c, 1, steps); });
  EXPECT_TRUE(IsSolved(cube));
  EXPECT_FALSE(HasContradiction(cube));
  const Grid solution = testing::SolveGrid(grid);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) EXPECT_EQ(cube.assigned[r][c], solution.cell[r][c]);
  }
  EXPECT_EQ(steps, 5);
}

// A reset cube has all nine digits open in each cell, so level 1 finds no cell to place.
TEST(SolverPass, LevelOneWithoutSinglesChangesNothing) {
  CandidateCube cube;
  ResetCube(cube);
  const CandidateCube before = cube;
  int16_t steps = 0;
  SolverPass(cube, 1, steps);
  EXPECT_EQ(cube, before);
  EXPECT_EQ(steps, 0);
}

// With one candidate left in each cell there is nothing to remove, and no pass places a digit, so
// the count stays 0.
TEST(SolverPass, ASolvedCubePassesUnchangedAtEveryLevel) {
  const Grid grid = GridFromString(
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
  for (RaterLevel level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    CandidateCube cube = CubeFromGrid(grid);
    const CandidateCube before = cube;
    int16_t steps = 0;
    SolverPass(cube, level, steps);
    EXPECT_EQ(cube, before);
    EXPECT_EQ(steps, 0);
  }
}

TEST(Propagate, StopsOnThePassThatLeavesTheTotalUnchanged) {
  CandidateCube cube;
  ResetCube(cube);
  int passes = 0;
  int16_t total = 729;
  Propagate(cube, total, [&](CandidateCube&) { ++passes; });
  EXPECT_EQ(passes, 1);
  total = 700;  // a stale stored total costs one more pass
  passes = 0;
  // The first pass compares 729 with 700 and stores 729; the second finds 729 again and stops.
  Propagate(cube, total, [&](CandidateCube&) { ++passes; });
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(total, 729);
}

}  // namespace
}  // namespace grid
