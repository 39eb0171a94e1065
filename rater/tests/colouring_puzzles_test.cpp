#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rater/solver_pass.hpp"
#include "rules/colouring.hpp"
#include "rules/propagate.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::GridFromString;

struct Expected {
  std::string puzzle;
  std::string solution;
};

std::vector<Expected> ColouringPuzzles() {
  std::vector<Expected> puzzles;
  std::ifstream in(std::string(GRID_TEST_DATA_DIR) + "/colouring_puzzles.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    puzzles.push_back({line.substr(0, 81), line.substr(82, 81)});
  }
  return puzzles;
}

std::string Assigned(const CandidateCube& cube) {
  std::string text;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int d = cube.assigned[r][c];
      text += d == 0 ? '.' : static_cast<char>('0' + d);
    }
  }
  return text;
}

TEST(ColouringInThePass, CompletesPuzzlesTheOtherLevelFourRulesCannot) {
  const std::vector<Expected> puzzles = ColouringPuzzles();
  ASSERT_GE(puzzles.size(), 5u);
  int neededColouring = 0;
  for (const Expected& p : puzzles) {
    SCOPED_TRACE(p.puzzle);
    const Grid grid = GridFromString(p.puzzle);

    CandidateCube cube = testing::CubeFromGrid(grid);
    int16_t total = 729;
    int16_t steps = 0;
    Propagate(cube, total, [&](CandidateCube& c) { SolverPass(c, 4, steps); });
    EXPECT_TRUE(IsSolved(cube));
    EXPECT_EQ(Assigned(cube), p.solution);

    // Where the other rules of the level stop, the colouring alone moves on.
    CandidateCube stuck = testing::CubeFromGrid(grid);
    int16_t stuckTotal = 729;
    int16_t stuckSteps = 0;
    Propagate(stuck, stuckTotal,
              [&](CandidateCube& c) { SolverPass(c, 4, stuckSteps, ColouringStep::kLeaveOut); });
    if (IsSolved(stuck)) continue;
    CandidateCube coloured = stuck;
    Colouring(coloured);
    EXPECT_LT(CandidateTotal(coloured), CandidateTotal(stuck));
    EXPECT_TRUE(testing::OnlyClears(stuck, coloured));
    ++neededColouring;
  }
  // Each of these needed the colouring when it was chosen; better rules elsewhere may take
  // some of them over, but not all.
  EXPECT_GE(neededColouring, 1);
}

// Leaving the colouring out takes away the last step and nothing else: at every pass of a
// level-4 run the pass without it, followed by the colouring, gives the whole pass, and
// below level 4 the choice changes nothing.
TEST(ColouringInThePass, LeavingItOutRemovesOnlyTheLastStep) {
  for (const Expected& p : ColouringPuzzles()) {
    SCOPED_TRACE(p.puzzle);
    const Grid grid = GridFromString(p.puzzle);
    for (RaterLevel level = 1; level <= 4; ++level) {
      SCOPED_TRACE(level);
      CandidateCube whole = testing::CubeFromGrid(grid);
      for (int pass = 0; pass < 100 && !IsSolved(whole); ++pass) {
        CandidateCube without = whole;
        int16_t wholeSteps = 0;
        int16_t withoutSteps = 0;
        SolverPass(whole, level, wholeSteps);
        SolverPass(without, level, withoutSteps, ColouringStep::kLeaveOut);
        if (level == 4) Colouring(without);
        ASSERT_EQ(without, whole);
        ASSERT_EQ(withoutSteps, wholeSteps);
      }
    }
  }
}

}  // namespace
}  // namespace grid
