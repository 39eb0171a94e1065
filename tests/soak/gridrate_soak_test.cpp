// Seeded soak runs of gridrate's puzzles. Every puzzle must have exactly one solution (by
// an independent backtracking counter), givens symmetric under the type the thinning
// ended with, the rating and step count that a fresh rating of its givens gives, and a
// saved file that reads back into the same grid. The test suite makes a few hundred;
// `make soak` makes 10,000 in a release build (GRID_SOAK_COUNT, GRID_SOAK_SEED).
#include <gtest/gtest.h>

#include <string>

#include "common/model.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/text_screen.hpp"
#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "generator/filling.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/rating.hpp"
#include "rater/solver_pass.hpp"
#include "tests/soak/soak_properties.hpp"
#include "tests/soak/soak_save.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/solution_count.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid::soak {
namespace {

constexpr int kFailuresShown = 5;

uint64_t GridrateSeed(int i) {
  return SoakSeed() + 7000003u + static_cast<uint64_t>(i);
}

void RaterLevelOnePass(CandidateCube& cube) {
  int16_t steps = 0;
  SolverPass(cube, 1, steps);
}

// The rater's puzzle for one seed, by the flow's own steps: fill until a fill completes,
// then thin out and rate. A rating of 0 (level 4 does not solve it) makes the program
// start over, drawing on from the same sequence.
struct RaterPuzzle {
  Grid grid;
  ThinOutcome outcome;
};

RaterPuzzle MakeRaterPuzzle(uint64_t seed) {
  TextScreen screen(25, 80);
  Random random(seed);
  RaterPuzzle puzzle;
  CandidateCube cube;
  RemovalProgress progress;
  FillOutcome fill;
  do {
    fill = FirstRandomFill(puzzle.grid, cube, random, RaterLevelOnePass);
    progress.fillCount = fill.visitedCells;
  } while (!fill.complete);
  screen.PlaceCursor(1, 1);
  puzzle.outcome = ThinAndRate(screen, puzzle.grid, cube, fill.type, progress, random);
  return puzzle;
}

// The first property a rater's puzzle breaks, or an empty text.
std::string GridrateProblem(const RaterPuzzle& puzzle) {
  // Forced removals never lose the solution, so even an unrated puzzle has just one.
  if (grid::testing::CountSolutions(puzzle.grid, 2) != 1) return "not exactly one solution";
  const std::string asymmetric = AsymmetricCell(puzzle.grid, puzzle.outcome.type);
  if (!asymmetric.empty())
    return "not symmetric under type " + std::to_string(static_cast<int>(puzzle.outcome.type)) +
           " at " + asymmetric;
  CandidateCube cube;
  RatingRun run;
  const int fresh = RateForRater(puzzle.grid, cube, run);
  if (fresh != puzzle.outcome.rating || run.stepCount != puzzle.outcome.steps)
    return "shown rating " + std::to_string(puzzle.outcome.rating) + " (" +
           std::to_string(puzzle.outcome.steps) + " steps), fresh rating " + std::to_string(fresh) +
           " (" + std::to_string(run.stepCount) + " steps)";
  if (fresh != 0 && !IsSolved(cube)) return "the rating leaves the puzzle unsolved";
  return SaveProblem(puzzle.grid, 0);
}

class GridrateSoak : public grid::testing::InTempFolder {};

TEST_F(GridrateSoak, PuzzlesAreUniqueSymmetricRatedAsShownAndSaved) {
  const int count = SoakCount(300);
  int failures = 0;
  int unrated = 0;
  for (int i = 0; i < count && failures < kFailuresShown; ++i) {
    const uint64_t seed = GridrateSeed(i);
    const RaterPuzzle puzzle = MakeRaterPuzzle(seed);
    if (puzzle.outcome.rating == 0) ++unrated;
    const std::string problem = GridrateProblem(puzzle);
    EXPECT_EQ(problem, "") << "seed " << seed << ": " << GridText(puzzle.grid);
    if (!problem.empty()) ++failures;
  }
  RecordProperty("unrated", unrated);
}

// The whole flow, on the same seeds, saves exactly the puzzle the steps above make, so the
// properties hold for what a user gets.
TEST_F(GridrateSoak, TheWholeFlowSavesThePuzzleOfItsSeed) {
  const int count = SoakCount(300) / 20 + 1;
  for (int i = 0; i < count; ++i) {
    const uint64_t seed = GridrateSeed(i);
    const RaterPuzzle puzzle = MakeRaterPuzzle(seed);
    if (puzzle.outcome.rating == 0) continue;  // the flow would build another
    SCOPED_TRACE("seed " + std::to_string(seed));
    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard("yflow\r");
    std::string fileName;
    const int status = RunProgram(
        "gridrate", [&] { RunGridrate(screen, keyboard, seed, fileName); },
        [](const RunTimeError&) { EndProgram(1); });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(grid::testing::ReadBytes("flow.txt").size(), SavedSize(0));
    Grid saved;
    ReadPuzzleFile("flow.txt", saved);
    EXPECT_EQ(GridText(saved), GridText(puzzle.grid));
  }
}

}  // namespace
}  // namespace grid::soak
