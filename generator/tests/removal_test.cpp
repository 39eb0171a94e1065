#include "generator/removal.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "generator/filling.hpp"
#include "generator/generator_pass.hpp"
#include "generator/solution_counter.hpp"
#include "generator/tests/generator_fixtures.hpp"
#include "rules/propagate.hpp"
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
    ASSERT_EQ(RateForGenerator(filled.grid, cube), 1);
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

// Whether the digit at (r, c) stands elsewhere in its row, column or box too.
bool HoldsTwice(const Grid& grid, int r, int c) {
  for (int k = 0; k < 9; ++k) {
    const Cell inBox = BoxCell(BoxOf(r, c), k);
    const bool sameRow = k != c && grid(r, k) == grid(r, c);
    const bool sameColumn = k != r && grid(k, c) == grid(r, c);
    const bool sameBox = inBox != Cell{r, c} && grid(inBox.row, inBox.column) == grid(r, c);
    if (sameRow || sameColumn || sameBox) return true;
  }
  return false;
}

// The counter against the independent backtracking counter of the tests, on grids thinned
// at random from complete fills (and from their full solutions) down to about 20 givens.
TEST(SolutionCounter, AgreesWithTheReferenceCounter) {
  int contradictory = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    Grid grid = filled.grid;
    if (seed % 2 == 0) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) grid(r, c) = filled.cube.assigned[r][c];
      }
    }
    while (CountGivens(grid) > 20) {
      grid(random.RandomBelow(9), random.RandomBelow(9)) = 0;
      SCOPED_TRACE(testing::GridToString(grid));
      for (int limit : {1, 2, 3}) {
        ASSERT_EQ(CountGridSolutions(grid, limit), testing::CountSolutions(grid, limit));
      }
      // Every other digit in one given: clashes, grids that only the search finds to have
      // no solution, and grids with several.
      const int r = random.RandomBelow(9);
      const int c = random.RandomBelow(9);
      if (grid(r, c) == 0 || CountGivens(grid) % 4 != 0) continue;
      for (int d = 1; d <= 9; ++d) {
        if (d == grid(r, c)) continue;
        Grid changed = grid;
        changed(r, c) = static_cast<int16_t>(d);
        SCOPED_TRACE(testing::GridToString(changed));
        const int expected = testing::CountSolutions(changed, 2);
        ASSERT_EQ(CountGridSolutions(changed, 2), expected);
        contradictory += expected == 0 && !HoldsTwice(changed, r, c) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(contradictory, 50);
  Grid clash;
  clash(0, 0) = 5;
  clash(0, 8) = 5;
  EXPECT_EQ(CountGridSolutions(clash, 2), 0);
  EXPECT_EQ(CountGridSolutions(Grid{}, 2), 2);
}

// The removal check against the reference count, over every removal of several thinnings
// (the grid before each removal has one solution, as in a removal pass), with and without
// the sets remembered. Each solution is thinned under every symmetry type in turn, as the
// retries thin it again, so later sweeps meet the sets of earlier ones.
TEST(SolutionCounter, TheRemovalCheckFindsExactlyTheSecondSolutions) {
  int others = 0;
  int unique = 0;
  UnavoidableSets known;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    Grid solution;
    ASSERT_EQ(SolveCounting(filled.grid, solution), 1);
    known.Adopt(solution);
    for (int t = 0; t < kSymmetryTypeCount; ++t) {
      const SymmetryType type = static_cast<SymmetryType>((t + static_cast<int>(seed)) % 7);
      // From the fill's givens, or from the whole solution, which has many more to give.
      Grid grid = t == 0 && seed % 2 == 1 ? filled.grid : solution;
      for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
          if (grid(r, c) == 0) continue;
          Grid probe = grid;
          RemovedOrbit removed;
          RemoveOrbit(probe, type, r, c, removed);
          SCOPED_TRACE(testing::GridToString(probe));
          const bool other = testing::CountSolutions(probe) == 2;
          ASSERT_EQ(HasOtherSolution(probe, solution, removed), other);
          ASSERT_EQ(HasOtherSolution(probe, removed, known), other);
          (other ? others : unique) += 1;
          if (!other) grid = probe;
        }
      }
    }
  }
  EXPECT_GT(others, 100);
  EXPECT_GT(unique, 100);
}

// Every set remembered is the cells where another complete grid differs from the
// solution: emptied from the solution, they leave a second solution. The four-cell
// rectangles are there from the start, and a new solution drops the sets of the old.
TEST(UnavoidableSets, EverySetLeavesASecondSolution) {
  UnavoidableSets known;
  int rectangles = 0;
  int found = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    Grid solution;
    ASSERT_EQ(SolveCounting(filled.grid, solution), 1);
    known.Adopt(solution);
    const int seeded = known.Count();
    rectangles += seeded;
    for (int k = 0; k < seeded; ++k) {
      int cells = 0;
      for (uint32_t band : known.Set(k).band) cells += std::popcount(band);
      EXPECT_EQ(cells, 4);
    }
    for (int t = 0; t < 3; ++t) {
      Filled thinned = filled;
      thinned.grid = solution;
      SymmetryType type = static_cast<SymmetryType>(t);
      RemoveGivens(thinned.grid, thinned.cube, type, 2, random, SolutionCheck::kCountFirst, &known);
    }
    found += known.Count() - seeded;
    for (int k = 0; k < known.Count(); ++k) {
      Grid grid = solution;
      int emptied = 0;
      for (int i = 0; i < 81; ++i) {
        if ((known.Set(k).band[i / 27] >> (i % 27) & 1u) == 0) continue;
        grid(i / 9, i % 9) = 0;
        ++emptied;
      }
      SCOPED_TRACE(testing::GridToString(grid));
      ASSERT_GE(emptied, 4);
      ASSERT_EQ(testing::CountSolutions(grid), 2);
    }
  }
  EXPECT_GT(rectangles, 0);
  EXPECT_GT(found, 20);
}

// Turning away removals with two solutions before the solver runs is only right because
// every rule is sound. Thin many puzzles both ways at every level: the results must be
// identical.
TEST(SolutionCounter, CountingFirstChangesNoRemoval) {
  // Shared by every seed: each new solution must drop the sets of the one before.
  UnavoidableSets known;
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    const int level = 1 + static_cast<int>(seed % 5);
    SCOPED_TRACE(std::to_string(seed) + " level " + std::to_string(level));
    Random random(seed);
    Filled filled = FillFrom(random);
    Filled other = filled;
    Random twin = random;
    RemoveGivens(filled.grid, filled.cube, filled.type, level, random, SolutionCheck::kCountFirst,
                 &known);
    RemoveGivens(other.grid, other.cube, other.type, level, twin, SolutionCheck::kSolverOnly);
    ASSERT_EQ(filled.grid, other.grid);
    ASSERT_EQ(filled.type, other.type);
    EXPECT_EQ(testing::CountSolutions(filled.grid), 1);
  }
}

// The removal test and the rating as the generator's pass on the cube works them out.
bool LiteralSolvedAtLevel(const Grid& grid, CandidateCube& cube, int level) {
  ApplyGivens(grid, cube);
  int16_t stored = static_cast<int16_t>(CandidateTotal(cube));
  Propagate(cube, stored, [level](CandidateCube& c) { GeneratorPass(c, level, false); });
  return stored == 81;
}

int LiteralRating(const Grid& grid, CandidateCube& cube) {
  ApplyGivens(grid, cube);
  int16_t stored = static_cast<int16_t>(CandidateTotal(cube));
  for (int level = 1; level <= 6; ++level) {
    Propagate(cube, stored, [level](CandidateCube& c) { GeneratorPass(c, level, false); });
    if (stored == 81) return level;
  }
  return 0;
}

// The removal test and the rating take the singles from the digit bands when those end
// without a contradiction, and from the pass otherwise. Over a whole removal pass of many
// fills at every level, and over grids whose singles contradict (one given changed), the
// outcome and the cube left behind must be the pass's.
TEST(Removal, TheRemovalTestAndTheRatingAreThoseOfThePass) {
  int tests = 0;
  int contradictions = 0;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    Random random(seed);
    Filled filled = FillFrom(random);
    const int level = 1 + static_cast<int>(seed % 5);
    Grid grid = filled.grid;
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!InRegion(filled.type, r, c) || grid(r, c) == 0) continue;
        SCOPED_TRACE(std::to_string(seed) + " at " + std::to_string(r) + "," + std::to_string(c));
        RemovedOrbit removed;
        RemoveOrbit(grid, filled.type, r, c, removed);
        CandidateCube fast;
        CandidateCube literal;
        const bool solved = SolvedAtLevel(grid, fast, level);
        ASSERT_EQ(solved, LiteralSolvedAtLevel(grid, literal, level));
        ASSERT_EQ(fast, literal);
        ASSERT_EQ(RateForGenerator(grid, fast), LiteralRating(grid, literal));
        ASSERT_EQ(fast, literal);
        ++tests;
        // The same givens with one of them changed: the singles meet a contradiction.
        Grid wrong = grid;
        const int k = (r + 2 * c) % 81;
        for (int j = 0; j < 81; ++j) {
          int16_t& d = wrong.cell[(k + j) % 81 / 9][(k + j) % 81 % 9];
          if (d == 0) continue;
          d = static_cast<int16_t>(d % 9 + 1);
          break;
        }
        const bool wrongSolved = SolvedAtLevel(wrong, fast, level);
        ASSERT_EQ(wrongSolved, LiteralSolvedAtLevel(wrong, literal, level));
        ASSERT_EQ(fast, literal);
        contradictions += HasContradiction(literal) ? 1 : 0;
        if (!solved) PutBackOrbit(grid, removed);
      }
    }
  }
  EXPECT_GT(tests, 1500);
  EXPECT_GT(contradictions, 600);
}

TEST(Rating, AFullGridRatesOneAndAnUnsolvableOneRatesNothing) {
  Random random(5);
  Filled filled = FillFrom(random);
  Grid full;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) full(r, c) = filled.cube.assigned[r][c];
  }
  CandidateCube cube;
  EXPECT_EQ(RateForGenerator(full, cube), 1);
  // An empty board has many solutions: no level ever solves it, and the rating ends.
  EXPECT_EQ(RateForGenerator(Grid{}, cube), 0);
}

}  // namespace
}  // namespace grid
