/*
 * Checks the whole rater and its rating printout by their results. RateForRater climbs from level
 * 1 on a single cube until the stored total falls to 81, one candidate per cell, and reports the
 * level it reached. A corpus of rated puzzles, a run driven by hand, a caller's leftover state and
 * an unsolvable grid each test that climb. PrintRating is tested apart from the solver, with fixed
 * ratings and step counts read back from a text screen.
 */
#include "rater/rating.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rater/solver_pass.hpp"
#include "rules/propagate.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing::GridFromString;

struct RatedPuzzle {
  std::string puzzle;
  int rating;
  int steps;  // -1 where the corpus gives none
};

// A data line holds 81 puzzle characters, one separator, the rating and optionally a comma with a
// step count. After the cut at 82, "2,14" gives rating 2 and 14 steps, while "2" alone gives -1
// steps. A line that ends before the rating makes substr or stoi throw.
std::vector<RatedPuzzle> RatedCorpus() {
  std::vector<RatedPuzzle> puzzles;
  std::ifstream in(std::string(GRID_TEST_DATA_DIR) + "/rated_puzzles.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string expected = line.substr(82);
    const size_t comma = expected.find(',');
    puzzles.push_back({line.substr(0, 81), std::stoi(expected.substr(0, comma)),
                       comma == std::string::npos ? -1 : std::stoi(expected.substr(comma + 1))});
  }
  return puzzles;
}

TEST(RateForRater, RatesTheCorpusAndLeavesItsSolution) {
  const std::vector<RatedPuzzle> puzzles = RatedCorpus();
  // A data file that cannot be opened yields an empty list, so the test stops here instead of
  // looping over nothing.
  ASSERT_GE(puzzles.size(), 10u);
  // Indexed by the rating itself, so slot 0 stays spare and no corpus rating may exceed 4.
  int seen[5] = {};
  for (const RatedPuzzle& p : puzzles) {
    SCOPED_TRACE(p.puzzle);
    const Grid grid = GridFromString(p.puzzle);
    CandidateCube cube;
    RatingRun run;
    EXPECT_EQ(RateForRater(grid, cube, run), p.rating);
    EXPECT_EQ(run.techniqueLevel, p.rating);
    if (p.steps >= 0) {
      EXPECT_EQ(run.stepCount, p.steps);
    }
    EXPECT_EQ(run.storedTotal, 81);
    const Grid solution = testing::SolveGrid(grid);
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) EXPECT_EQ(cube.assigned[r][c], solution.cell[r][c]);
    }
    ++seen[p.rating];
  }
  for (int rating = 1; rating <= 4; ++rating) EXPECT_GT(seen[rating], 0) << rating;
}

TEST(RateForRater, ContinuesFromTheLowerLevelsCube) {
  // A rating-2 puzzle: level 1 to a standstill, then level 2 on the same cube. The step
  // count runs on across the levels.
  const Grid grid = GridFromString(
      "..5....17.1.4.9..83.65....41...4.......3........8..276.4..7.............6....23..");
  CandidateCube manual;
  ApplyGivens(grid, manual);
  int16_t total = 729;
  int16_t steps = 0;
  Propagate(manual, total, [&](CandidateCube& c) { SolverPass(c, 1, steps); });
  ASSERT_NE(total, 81);
  const int16_t levelOneSteps = steps;
  // The total still holds the count from the level 1 standstill, so level 2 must remove a
  // candidate in its first pass or Propagate ends there.
  Propagate(manual, total, [&](CandidateCube& c) { SolverPass(c, 2, steps); });
  ASSERT_EQ(total, 81);

  CandidateCube cube;
  RatingRun run;
  EXPECT_EQ(RateForRater(grid, cube, run), 2);
  EXPECT_EQ(run.stepCount, steps);
  EXPECT_GT(run.stepCount, levelOneSteps);
  EXPECT_EQ(cube, manual);
}

TEST(RateForRater, StartsFromAFreshStateWhateverTheCallerLeftInIt) {
  // A stale stored total equal to the total after the first pass would end the first
  // Propagate at once; the rating resets it to 729 before rebuilding the cube.
  const Grid grid = GridFromString(
      "8.34....2.....3..1.5....9......35.8.....6..23.2.......97........35..6.....4.578..");
  CandidateCube first;
  ApplyGivens(grid, first);
  int16_t ignored = 0;
  SolverPass(first, 1, ignored);
  CandidateCube cube;
  RatingRun run{3, 99, static_cast<int16_t>(CandidateTotal(first))};
  EXPECT_EQ(RateForRater(grid, cube, run), 1);
  // The count starts again from 0, so the caller's old values add nothing to the 9.
  EXPECT_EQ(run.stepCount, 9);
}

TEST(RateForRater, FailsWhenLevelFourCannotSolve) {
  const Grid empty;  // no rule can place anything in an empty grid
  CandidateCube cube;
  RatingRun run;
  EXPECT_EQ(RateForRater(empty, cube, run), kRatingFailed);
  // One past level 4, the last level there is to try.
  EXPECT_EQ(run.techniqueLevel, 5);
  EXPECT_EQ(run.stepCount, 0);
  EXPECT_NE(run.storedTotal, 81);
}

TEST(PrintRating, PrintsTheRatingLineAndForEasyTheSteps) {
  struct Case {
    int rating;
    int steps;
    std::vector<std::string> rows;  // the screen rows written, trailing blanks kept
  };
  const std::vector<Case> cases = {
      {1, 9, {"rating: easy", "steps= 9 "}}, {1, 12, {"rating: easy", "steps= 12 "}},
      {2, 9, {"rating: moderate"}},          {3, 11, {"rating: difficult"}},
      {4, 11, {"rating: very difficult"}},   {kRatingFailed, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating);
    TextScreen screen(25, 80);
    PrintRating(screen, static_cast<int16_t>(c.rating), static_cast<int16_t>(c.steps));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      // Comparing one extra blank catches text that runs on: "rating: easy" has 12 characters and
      // 13 are compared. Screen rows count from 1.
      EXPECT_EQ(screen.Row(static_cast<int>(i) + 1).substr(0, c.rows[i].size() + 1),
                c.rows[i] + " ");
    }
    EXPECT_EQ(screen.RowTrimmed(static_cast<int>(c.rows.size()) + 1), "");
    // Two easy rows leave the cursor on row 3, and a failed rating, which writes nothing, leaves
    // it on row 1.
    EXPECT_EQ(screen.cursorRow(), static_cast<int>(c.rows.size()) + 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

}  // namespace
}  // namespace grid
