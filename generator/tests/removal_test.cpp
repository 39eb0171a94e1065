#include "generator/removal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "generator/filling.hpp"
#include "generator/solution_counter.hpp"
#include "generator/tests/generator_fixtures.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing_fixtures::IsSymmetric;

struct Filled {
  Grid grid;
  CandidateCube cube;
  SymmetryType type;
};

// The first complete fill from `seed` (dead ends start over, as the program does).
Filled FillFrom(Random& random) {
  Filled filled;
  for (;;) {
    const FillOutcome outcome = FirstRandomFill(filled.grid, filled.cube, random, kFillPass);
    if (outcome.complete) {
      filled.type = outcome.type;
      return filled;
    }
  }
}

// A rejected removal gives every member its digit back, centre and axis cells included;
// a kept one empties exactly the orbit.
TEST(Removal, ARejectedRemovalLeavesTheGridAsItWas) {
  int rejected = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    const int level = 1 + static_cast<int>(seed % 5);
    RemovalPass(filled.grid, filled.cube, filled.type, level);
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!InRegion(filled.type, r, c) || filled.grid(r, c) == 0) continue;
        SCOPED_TRACE(std::to_string(seed) + " at " + std::to_string(r) + "," + std::to_string(c));
        Grid grid = filled.grid;
        if (TryRemoval(grid, filled.cube, filled.type, r, c, level)) {
          const CellOrbit orbit = RemovalOrbit(filled.type, {r, c});
          for (int k = 0; k < orbit.length; ++k) {
            EXPECT_EQ(grid(orbit.member[k].row, orbit.member[k].column), 0);
          }
        } else {
          ++rejected;
          EXPECT_EQ(grid, filled.grid);
        }
      }
    }
  }
  EXPECT_GT(rejected, 50);
}

// A removal that needs more than singles is turned away at level 1, so the rating of a
// level-1 puzzle is 1; the rated cube holds the one solution.
TEST(Removal, PuzzlesThinnedAtLevelOneRateOne) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Random random(seed);
    Filled filled = FillFrom(random);
    RemoveGivens(filled.grid, filled.cube, filled.type, 1, random);
    CandidateCube cube;
    ASSERT_EQ(RatePuzzle(filled.grid, cube), 1);
    const Grid solution = testing::SolveGrid(filled.grid);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) EXPECT_EQ(cube.assigned[r][c], solution(r, c));
    }
  }
}

TEST(Removal, RelaxationStopsBelowTwentySixGivensAndKeepsTheGivensSymmetric) {
  int relaxedTwice = 0;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    Random random(seed);
    Filled filled = FillFrom(random);
    const SymmetryType drawn = filled.type;
    SymmetryType type = drawn;
    RemoveGivens(filled.grid, filled.cube, type, 2, random);
    EXPECT_TRUE(IsSymmetric(filled.grid, type));
    if (CanRelax(type)) {
      EXPECT_LT(CountGivens(filled.grid), kRelaxationThreshold);
    }
    if (!CanRelax(drawn)) {
      EXPECT_EQ(type, drawn);
    }
    if (drawn == SymmetryType::kFullSymmetry && !CanRelax(type)) ++relaxedTwice;
  }
  EXPECT_GT(relaxedTwice, 0);
}

// The counter against the independent backtracking counter of the tests, on grids thinned
// at random from complete fills (and from their full solutions) down to about 20 givens.
TEST(SolutionCounter, AgreesWithTheReferenceCounter) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    Grid grid = filled.grid;
    if (seed % 2 == 0) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) grid(r, c) = filled.cube.assigned[r][c];
      }
    }
    while (testing_fixtures::CountGivens(grid) > 20) {
      grid(random.RandomBelow(9), random.RandomBelow(9)) = 0;
      SCOPED_TRACE(testing::GridToString(grid));
      for (int limit : {1, 2, 3}) {
        ASSERT_EQ(CountGridSolutions(grid, limit), testing::CountSolutions(grid, limit));
      }
    }
  }
  Grid clash;
  clash(0, 0) = 5;
  clash(0, 8) = 5;
  EXPECT_EQ(CountGridSolutions(clash, 2), 0);
  EXPECT_EQ(CountGridSolutions(Grid{}, 2), 2);
}

// The removal check against the reference count, over every removal of several thinnings
// (the grid before each removal has one solution, as in a removal pass).
TEST(SolutionCounter, TheRemovalCheckFindsExactlyTheSecondSolutions) {
  int others = 0;
  int unique = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    Grid solution;
    ASSERT_EQ(SolveCounting(filled.grid, solution), 1);
    // From the fill's givens, or from the whole solution, which has many more to give.
    Grid grid = seed % 2 == 0 ? solution : filled.grid;
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (grid(r, c) == 0) continue;
        Grid probe = grid;
        RemovedOrbit removed;
        RemoveOrbit(probe, filled.type, r, c, removed);
        SCOPED_TRACE(testing::GridToString(probe));
        const bool other = HasOtherSolution(probe, solution, removed);
        ASSERT_EQ(other, testing::CountSolutions(probe) == 2);
        (other ? others : unique) += 1;
        if (!other) grid = probe;
      }
    }
  }
  EXPECT_GT(others, 20);
  EXPECT_GT(unique, 20);
}

// Turning away removals with two solutions before the solver runs is only right because
// every rule is sound. Thin many puzzles both ways at every level: the results must be
// identical.
TEST(SolutionCounter, CountingFirstChangesNoRemoval) {
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    const int level = 1 + static_cast<int>(seed % 5);
    SCOPED_TRACE(std::to_string(seed) + " level " + std::to_string(level));
    Random random(seed);
    Filled filled = FillFrom(random);
    Filled other = filled;
    Random twin = random;
    RemoveGivens(filled.grid, filled.cube, filled.type, level, random, SolutionCheck::kCountFirst);
    RemoveGivens(other.grid, other.cube, other.type, level, twin, SolutionCheck::kSolverOnly);
    ASSERT_EQ(filled.grid, other.grid);
    ASSERT_EQ(filled.type, other.type);
    EXPECT_EQ(testing::CountSolutions(filled.grid), 1);
  }
}

TEST(Rating, AFullGridRatesOneAndAnUnsolvableOneRatesNothing) {
  Random random(5);
  Filled filled = FillFrom(random);
  Grid full;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) full(r, c) = filled.cube.assigned[r][c];
  }
  CandidateCube cube;
  EXPECT_EQ(RatePuzzle(full, cube), 1);
  // An empty board has many solutions: no level ever solves it, and the rating ends.
  EXPECT_EQ(RatePuzzle(Grid{}, cube), 0);
}

}  // namespace
}  // namespace grid
