#include "generator/filling.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "generator/generator_pass.hpp"
#include "generator/singles_fill.hpp"
#include "generator/singles_refill.hpp"
#include "generator/tests/generator_fixtures.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using filling_detail::TrialChoice;

// A stand-in pass whose effect depends on the digit assigned at (0, 0): it clears the flag
// of digit 1 from the first cells of the lower-right corner (far from every peer of the
// origin), or empties (8, 8) entirely for a contradiction. It is idempotent, so Propagate
// stops after its second run.
struct DigitDrivenPass {
  // Flags cleared per digit 1..9 at (0, 0); -1 for a contradiction.
  int cleared[10];

  void operator()(CandidateCube& cube) const {
    const int d = cube.assigned[0][0];
    if (d == 0) return;
    if (cleared[d] < 0) {
      cube.mask[8][8] = 0;
      return;
    }
    for (int k = 0; k < cleared[d]; ++k) ClearFlag(cube, 1, 4 + k / 5, 4 + k % 5);
  }
};

// Totals per digit: 700, 695, 698, 701, (contradiction), 690, 695, 696, 690. 2 sets a new
// lowest and 3 joins it, then 6 sets a lower one and drops them both; 7 (lowest + 5) and 9
// join 6; 4 and 8 are more than 5 above the lowest of their time.
constexpr DigitDrivenPass kShortlistPass{{0, 1, 6, 3, 0, -1, 11, 6, 5, 11}};

TEST(Filling, TheShortlistKeepsTheLowestTotalAndWhatFollowsItWithinFive) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Grid grid;
    CandidateCube cube;
    ClearModel(grid, cube);
    Random random(seed);
    Random twin(seed);
    DigitDrivenPass pass = kShortlistPass;
    const int total = TrialChoice(grid, cube, {0, 0}, random, pass);

    const int shortlist[] = {6, 7, 9};
    const int expected = shortlist[twin.RandomBelow(3)];
    ASSERT_EQ(grid(0, 0), expected);
    drawn.insert(expected);

    // The cube is the chosen digit's propagated cube, as placing it afresh gives.
    CandidateCube fresh;
    ResetCube(fresh);
    PlaceDigit(fresh, expected, 0, 0);
    pass(fresh);
    EXPECT_EQ(cube, fresh);
    EXPECT_EQ(total, CandidateTotal(fresh));
    EXPECT_EQ(random.RandomBelow(1000), twin.RandomBelow(1000)) << "one draw per choice";
  }
  EXPECT_EQ(drawn, (std::set<int>{6, 7, 9}));
}

TEST(Filling, ACellWhereEveryDigitContradictsIsADeadEnd) {
  Grid grid;
  CandidateCube cube;
  ClearModel(grid, cube);
  Random random(3);
  Random twin(3);
  DigitDrivenPass pass{{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
  EXPECT_EQ(TrialChoice(grid, cube, {0, 0}, random, pass), -1);
  EXPECT_EQ(grid(0, 0), 0);
  EXPECT_EQ(random.RandomBelow(1000), twin.RandomBelow(1000)) << "no draw at a dead end";
}

TEST(Filling, OnTheEmptyBoardEveryDigitIsShortlisted) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Grid grid;
    CandidateCube cube;
    ClearModel(grid, cube);
    Random random(seed);
    Random twin(seed);
    EXPECT_EQ(TrialChoice(grid, cube, {4, 4}, random, kFillPass), 701);
    EXPECT_EQ(grid(4, 4), 1 + twin.RandomBelow(9));
  }
}

// The draws of a fill come in this order: the type, then a column and a row, then the
// shortlist position.
TEST(Filling, TheFirstDrawsAreTypeColumnRowAndPosition) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    Random twin(seed);
    const FillOutcome outcome = FirstRandomFill(grid, cube, random, kFillPass);
    const auto type = static_cast<SymmetryType>(twin.RandomBelow(7));
    const int column = twin.RandomBelow(9);
    const int row = twin.RandomBelow(9);
    const int digit = 1 + twin.RandomBelow(9);
    EXPECT_EQ(outcome.type, type);
    EXPECT_EQ(grid(row, column), digit);
  }
}

TEST(Filling, CompleteFirstFillsAreSymmetricSolvedAndUnique) {
  int complete = 0;
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    const FillOutcome outcome = FirstRandomFill(grid, cube, random, kFillPass);
    if (!outcome.complete) continue;
    ++complete;
    EXPECT_EQ(outcome.visitedCells % OrbitLength(outcome.type), 0);
    EXPECT_LE(CountGivens(grid), outcome.visitedCells);
    EXPECT_TRUE(testing_fixtures::IsSymmetric(grid, outcome.type));
    ASSERT_EQ(CandidateTotal(cube), 81);
    EXPECT_FALSE(HasContradiction(cube));
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        if (grid(r, c) != 0) {
          EXPECT_EQ(cube.assigned[r][c], grid(r, c));
        }
      }
    }
    EXPECT_EQ(testing::CountSolutions(grid), 1);
  }
  EXPECT_GT(complete, 100);
}

TEST(Filling, ARefillKeepsTheSolutionAndChangesOnlyTheGivens) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    if (!FirstRandomFill(grid, cube, random, kFillPass).complete) continue;
    Grid solution;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) solution(r, c) = cube.assigned[r][c];
    }
    for (int retry = 0; retry < 3; ++retry) {
      const FillOutcome outcome = Refill(grid, cube, solution, random, kFillPass);
      ASSERT_TRUE(outcome.complete);
      EXPECT_TRUE(testing_fixtures::IsSymmetric(grid, outcome.type));
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          EXPECT_EQ(cube.assigned[r][c], solution(r, c));
          if (grid(r, c) != 0) {
            EXPECT_EQ(grid(r, c), solution(r, c));
          }
        }
      }
    }
  }
}

// The refill on digit bands against the refill with the fill's pass on the cube: the same
// givens, cube, outcome and draws, over many solutions and several refills of each.
TEST(Filling, TheRefillBySinglesIsTheRefillWithTheFillPass) {
  int refills = 0;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    Grid grid;
    CandidateCube cube;
    Random random(seed);
    if (!FirstRandomFill(grid, cube, random, kFillPass).complete) continue;
    Grid solution;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) solution(r, c) = cube.assigned[r][c];
    }
    for (int retry = 0; retry < 6; ++retry) {
      SCOPED_TRACE(std::to_string(seed) + " refill " + std::to_string(retry));
      Random twin = random;
      Grid givens[2];
      CandidateCube cubes[2];
      const FillOutcome slow = Refill(givens[0], cubes[0], solution, random, kFillPass);
      const FillOutcome fast = RefillBySingles(givens[1], cubes[1], solution, twin);
      ASSERT_EQ(givens[0], givens[1]);
      ASSERT_EQ(cubes[0], cubes[1]);
      EXPECT_EQ(slow.complete, fast.complete);
      EXPECT_EQ(slow.type, fast.type);
      EXPECT_EQ(slow.visitedCells, fast.visitedCells);
      ASSERT_EQ(random.RandomBelow(1000000), twin.RandomBelow(1000000));
      ++refills;
    }
  }
  EXPECT_GT(refills, 300);
}

// The first fill on digit bands, and the fills whose trials end at the first pass that
// leaves an empty cell (GeneratorFillPass), against the first fill with the fill's pass
// on the cube, propagated to the end: the same givens, cube, outcome and draws, dead ends
// included, over many seeds and several fills from each.
TEST(Filling, TheFirstFillBySinglesIsTheFirstFillWithTheFillPass) {
  using Fill = FillOutcome (*)(Grid&, CandidateCube&, Random&);
  const struct {
    const char* name;
    Fill fill;
  } kFast[] = {
      {"bands", [](Grid& g, CandidateCube& c,
                   Random& r) { return FirstRandomFillBySingles(g, c, r, kFillPass); }},
      {"cube, trials dropped early",
       [](Grid& g, CandidateCube& c, Random& r) {
         return FirstRandomFill(g, c, r, GeneratorFillPass{});
       }},
      {"bands, trials dropped early",
       [](Grid& g, CandidateCube& c, Random& r) {
         return FirstRandomFillBySingles(g, c, r, GeneratorFillPass{});
       }},
  };
  for (const auto& fast : kFast) {
    int fills = 0;
    int deadEnds = 0;
    for (uint64_t seed = 1; seed <= 800; ++seed) {
      Random random(seed);
      Random twin(seed);
      for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(std::string(fast.name) + ", seed " + std::to_string(seed) + " fill " +
                     std::to_string(k));
        Grid givens[2];
        CandidateCube cubes[2];
        const FillOutcome slow = FirstRandomFill(givens[0], cubes[0], random, kFillPass);
        const FillOutcome quick = fast.fill(givens[1], cubes[1], twin);
        ASSERT_EQ(givens[0], givens[1]);
        ASSERT_EQ(cubes[0], cubes[1]);
        ASSERT_EQ(slow.complete, quick.complete);
        EXPECT_EQ(slow.type, quick.type);
        EXPECT_EQ(slow.visitedCells, quick.visitedCells);
        ASSERT_EQ(random.RandomBelow(1000000), twin.RandomBelow(1000000));
        ++fills;
        deadEnds += slow.complete ? 0 : 1;
      }
    }
    EXPECT_EQ(fills, 1600);
    EXPECT_GT(deadEnds, 0);
  }
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

// A chosen type stands in for the draw's result, but the draw is still made: choosing the
// type a seed would draw anyway gives exactly the seed's fill, and any other choice walks
// that type's orbits with the same later draws.
TEST(Filling, AChosenTypeReplacesTheDrawWithoutShiftingLaterDraws) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Grid drawnGrid;
    CandidateCube drawnCube;
    Random drawn(seed);
    const FillOutcome free = FirstRandomFill(drawnGrid, drawnCube, drawn, kFillPass);

    Grid chosenGrid;
    CandidateCube chosenCube;
    Random chosen(seed);
    const FillOutcome same = FirstRandomFill(chosenGrid, chosenCube, chosen, kFillPass, free.type);
    EXPECT_EQ(same.type, free.type);
    EXPECT_EQ(chosenGrid, drawnGrid);
    EXPECT_EQ(chosen.RandomBelow(1 << 20), drawn.RandomBelow(1 << 20));

    // The refill takes the choice as well, from the solved board of a complete fill.
    if (!free.complete) continue;
    Grid solution;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 9; ++c) solution(r, c) = drawnCube.assigned[r][c];
    const SymmetryType other = static_cast<SymmetryType>((TypeIndex(free.type) + 3) % 7);
    Grid refilled;
    Random refill(seed);
    const FillOutcome outcome = RefillBySingles(refilled, chosenCube, solution, refill, other);
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.type, other);
  }
}

}  // namespace
}  // namespace grid
