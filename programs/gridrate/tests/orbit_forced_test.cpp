#include <gtest/gtest.h>

#include <string>

#include "generator/filling.hpp"
#include "generator/symmetry.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/solver_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {
namespace {

void LevelOnePass(CandidateCube& cube) {
  int16_t steps = 0;
  SolverPass(cube, 1, steps);
}

// The refutation test as first written: every trial rebuilds the cube from its givens and
// propagates, conflicting or not.
bool ForcedByRebuilding(Grid& grid, const RemovedOrbit& removed) {
  CandidateCube cube;
  for (int m = 0; m < removed.count; ++m) {
    const OrbitEntry& member = removed.entry[m];
    int16_t& cell = grid.cell[member.row][member.column];
    for (int e = 1; e <= 9; ++e) {
      if (e == member.digit) continue;
      cell = static_cast<int16_t>(e);
      ApplyGivens(grid, cube);
      int16_t stored = 729;
      Propagate(cube, stored, LevelOnePass);
      cell = 0;
      if (!HasContradiction(cube)) return false;
    }
  }
  return true;
}

// OrbitIsForced works its trials out on digit bands from the givens' propagated singles,
// or, for givens that clash, on one rebuilt cube with the trials that repeat a given's
// digit settled without propagating; over whole removal sweeps on many fills it must
// agree with rebuilding every trial, and leave the grid as it found it.
TEST(OrbitIsForcedTest, AgreesWithRebuildingEveryTrial) {
  int forced = 0;
  int kept = 0;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random random(seed);
    Grid grid;
    CandidateCube cube;
    FillOutcome fill;
    do {
      fill = FirstRandomFill(grid, cube, random, LevelOnePass);
    } while (!fill.complete);
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!InRegion(fill.type, r, c) || grid.cell[r][c] == 0) continue;
        RemovedOrbit removed;
        RemoveOrbit(grid, fill.type, r, c, removed);
        const Grid before = grid;
        const bool expected = ForcedByRebuilding(grid, removed);
        ASSERT_EQ(grid, before);
        ASSERT_EQ(OrbitIsForced(grid, cube, removed), expected) << "orbit of " << r << "," << c;
        ASSERT_EQ(grid, before);
        // The same orbit with another given changed: givens whose singles contradict, or
        // that clash outright, must be judged as the rules judge them too.
        Grid wrong = grid;
        for (int j = 0; j < 81; ++j) {
          int16_t& d = wrong.cell[(9 * r + c + 7 * j) % 81 / 9][(9 * r + c + 7 * j) % 81 % 9];
          if (d == 0) continue;
          d = static_cast<int16_t>(d % 9 + 1);
          break;
        }
        const bool wrongExpected = ForcedByRebuilding(wrong, removed);
        ASSERT_EQ(OrbitIsForced(wrong, cube, removed), wrongExpected)
            << "changed, " << r << "," << c;
        ++(wrongExpected ? forced : kept);
        ++(expected ? forced : kept);
        if (!expected) PutBackOrbit(grid, removed);
      }
    }
  }
  // Both outcomes must have been met for the comparison to mean anything.
  EXPECT_GT(forced, 20) << kept;
  EXPECT_GT(kept, 50);
}

}  // namespace
}  // namespace grid
